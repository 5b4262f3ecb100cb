"""The coin machine and match-three rooms' art: the arcade cabinet (its screen in pixel art), the
slot plate with its reject button, the glow that invites a coin, the gum stuck in the slot, the
coin, the gum, the screw, the promise note, the start button, and the match-three tiles.

Run from anywhere: writes the SVGs into this tree's assets/sprites and prints the sprites.txt rows.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from writer import write  # noqa: E402

S = []
SCREEN = "#2B2542"
METAL = C["grey"]

# A 5 x 7 pixel font for the cabinet's screen.
FONT = {
    "F": ["11111", "10000", "11110", "10000", "10000", "10000", "10000"],
    "R": ["11110", "10001", "11110", "10100", "10010", "10001", "10001"],
    "E": ["11111", "10000", "11110", "10000", "10000", "10000", "11111"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    " ": ["00000"] * 7,
}


def pixel_text(text, x, y, px, colour, overlap=0):
    """Each lit pixel a square; `overlap` widens them so that, drawn scaled,
    neighbours leave no seam of the screen between them."""
    out = ""
    for i, ch in enumerate(text):
        for r, row in enumerate(FONT[ch]):
            for c, bit in enumerate(row):
                if bit == "1":
                    out += rect(x + (i * 6 + c) * px, y + r * px, px + overlap, px + overlap, 0, colour)
    return out


def invader(x, y, px, colour):
    rows = ["00100000100", "00010001000", "00111111100", "01101110110", "11111111111", "10111111101",
            "10100000101", "00011011000"]
    out = ""
    for r, row in enumerate(rows):
        for c, bit in enumerate(row):
            if bit == "1":
                out += rect(x + c * px, y + r * px, px, px, 0, colour)
    return out


def cabinet(words):
    """560 x 1000, drawn at (120, 150): screen, marquee, control panel, coin door."""
    base, shade, light = C["purple"]
    out = rect(10, 20, 540, 980, 30, INK, extra=' opacity="0.16"')
    out += path("M 40 0 H 520 Q 550 0 550 30 V 560 L 520 620 V 970 Q 520 994 496 994 H 64 Q 40 994 40 970 V 620 "
                "L 10 560 V 30 Q 10 0 40 0 Z", fill=shade)
    out += path("M 40 0 H 520 Q 550 0 550 30 V 560 L 520 620 V 960 H 40 V 620 L 10 560 V 30 Q 10 0 40 0 Z", fill=base)
    out += path("M 40 0 H 520 Q 550 0 550 30 V 560 L 520 620 V 970 Q 520 994 496 994 H 64 Q 40 994 40 970 V 620 "
                "L 10 560 V 30 Q 10 0 40 0 Z", stroke=INK, sw=6)
    # marquee with lights
    out += rect(40, 24, 480, 70, 16, C["gold"][0], stroke=INK, sw=5)
    for k in range(9):
        out += circle(76 + k * 51, 59, 10, WHITE if k % 2 else C["red"][0], stroke=INK, sw=3)
    # the screen
    out += rect(60, 120, 440, 330, 22, INK)
    out += rect(74, 134, 412, 302, 14, SCREEN)
    for k, (ix, iy, col) in enumerate(((120, 170, "#7FF0D8"), (250, 160, "#FF73B9"), (380, 175, "#FFCF3A"))):
        out += invader(ix, iy, 5, col)
    if words:
        # As large as 7-unit pixels, but never past the screen's inner edge
        # (412 wide) less a margin a glass bezel would keep.
        cols = len(words) * 6 - 1
        px = min(7, (412 - 2 * 26) // cols)  # whole units: no seams between the pixels
        out += pixel_text(words, 280 - cols * px // 2, 300 + (7 - px) * 7 // 2, px, WHITE, 0 if px == 7 else 0.5)
    out += path("M 262 410 L 280 392 L 298 410 Z", fill="#7FF0D8")
    out += ellipse(150, 160, 50, 12, WHITE, ' opacity="0.12" transform="rotate(-20 150 160)"')
    # control panel: a joystick and two buttons
    out += path("M 10 560 L 550 560 L 520 620 L 40 620 Z", fill=C["purple"][2], stroke=INK, sw=5)
    out += ellipse(150, 588, 34, 12, INK)
    out += path("M 150 588 L 138 540", stroke=INK, sw=12) + circle(136, 532, 18, C["red"][0], stroke=INK, sw=5)
    for bx, col in ((330, "yellow"), (400, "blue")):
        out += ellipse(bx, 590, 24, 12, C[col][1], f' stroke="{INK}" stroke-width="4"')
        out += ellipse(bx, 584, 24, 12, C[col][0], f' stroke="{INK}" stroke-width="4"')
    # the coin door (the slot plate is an entity of its own, at (400, 880) in the room)
    out += rect(150, 640, 260, 330, 22, METAL[1], stroke=INK, sw=6)
    out += rect(162, 652, 236, 306, 16, METAL[0])
    out += circle(176, 666, 6, METAL[2], stroke=INK, sw=2.5) + circle(384, 666, 6, METAL[2], stroke=INK, sw=2.5)
    out += circle(176, 944, 6, METAL[2], stroke=INK, sw=2.5) + circle(384, 944, 6, METAL[2], stroke=INK, sw=2.5)
    # the coin return cup at the bottom of the door
    out += rect(226, 896, 108, 64, 14, INK)
    out += rect(234, 904, 92, 50, 10, "#4A4462")
    return svg(560, 1000, out)


def slot_plate():
    """170 x 180: the coin slit and the red reject button under it."""
    out = rect(4, 10, 162, 166, 20, INK, extra=' opacity="0.16"')
    out += rect(4, 4, 162, 166, 20, METAL[2], stroke=INK, sw=6)
    out += rect(58, 22, 54, 80, 14, METAL[1], stroke=INK, sw=4)
    out += rect(79, 32, 12, 60, 6, INK)
    out += path("M 62 28 L 108 28", stroke=WHITE, sw=3, extra=' opacity="0.5"')
    out += circle(85, 132, 24, C["red"][1], stroke=INK, sw=5)
    out += circle(85, 128, 20, C["red"][0])
    out += circle(85, 132, 24, stroke=INK, sw=5)
    # a return arrow on the button: press to get your coin back
    out += sticker("M 95 124 Q 95 116 85 116 Q 73 116 73 128 Q 73 140 85 140", w=5, ink_w=9)
    out += path("M 90 110 L 97 117 L 90 124", stroke=WHITE, sw=4)
    return svg(170, 180, out)


def slot_glow():
    out = ""
    for r, o in ((118, 0.3), (104, 0.35), (92, 0.45)):
        out += ellipse(120, 100, r * 0.95, r * 0.85, "#FFE36B", f' opacity="{o}"')
    for k in range(8):
        a = math.radians(45 * k + 22.5)
        ray = (f"M {f(120 + 96 * math.cos(a))} {f(100 + 84 * math.sin(a))} L {f(120 + 114 * math.cos(a))} "
               f"{f(100 + 100 * math.sin(a))}")
        out += path(ray, stroke=INK, sw=11) + path(ray, stroke="#FFCF3A", sw=5)
    return svg(240, 200, out)


def gum_blob(cx, cy, r):
    d = (f"M {cx - r} {cy} Q {cx - r} {cy - r * 0.9} {cx - r * 0.2} {cy - r * 0.8} Q {cx + r * 0.3} {cy - r * 1.1} "
         f"{cx + r * 0.8} {cy - r * 0.6} Q {cx + r * 1.2} {cy} {cx + r * 0.7} {cy + r * 0.7} Q {cx} {cy + r} "
         f"{cx - r * 0.6} {cy + r * 0.7} Q {cx - r * 1.1} {cy + r * 0.4} {cx - r} {cy} Z")
    return d


def gum():
    base, shade, light = C["pink"]
    d = gum_blob(50, 48, 38)
    out = path(d, fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
    out += path(d, fill=base, stroke=INK, sw=5)
    out += path("M 26 58 Q 40 66 56 60", stroke=shade, sw=4)
    out += path("M 34 40 Q 46 34 58 42", stroke=shade, sw=3)
    out += ellipse(36, 30, 10, 5, WHITE, ' opacity="0.5" transform="rotate(-25 36 30)"')
    return svg(100, 100, out)


def gumslot():
    """The gum squashed into the slit, over the slot plate (same size, same origin)."""
    base, shade, light = C["pink"]
    out = path(gum_blob(85, 60, 34), fill=base, stroke=INK, sw=5)
    out += path("M 70 40 Q 86 52 78 76 M 94 44 Q 100 60 92 80", stroke=shade, sw=4)
    out += path("M 72 92 Q 74 104 70 112", stroke=base, sw=7) + circle(70, 114, 5, base, stroke=INK, sw=2)
    return svg(170, 180, out)


def coin():
    base, shade, light = C["gold"]
    out = circle(46, 50, 40, INK, extra=' opacity="0.16"')
    out += circle(46, 46, 40, shade) + circle(46, 43, 37, base) + circle(46, 46, 40, stroke=INK, sw=5)
    out += circle(46, 45, 27, stroke=shade, sw=4)
    out += sticker("M 46 30 V 60", w=7, ink_w=12)
    out += ellipse(32, 28, 9, 5, WHITE, ' opacity="0.5" transform="rotate(-35 32 28)"')
    return svg(92, 96, out)


def screw():
    out = ellipse(38, 132, 24, 6, INK, ' opacity="0.16"')
    out += rect(10, 6, 50, 22, 10, METAL[0], stroke=INK, sw=5)
    out += path("M 22 17 H 48", stroke=INK, sw=5)
    out += path("M 26 28 V 106 L 35 124 L 44 106 V 28 Z", fill=METAL[2], stroke=INK, sw=5)
    for y in range(40, 104, 12):
        out += path(f"M 26 {y} L 44 {y + 6}", stroke=METAL[1], sw=3.5)
    return svg(70, 140, out)


def note():
    """The promise note: a sheet with a checkbox where "I promise!" is written."""
    out = rect(8, 14, 300, 190, 14, INK, extra=' opacity="0.16"')
    out += path("M 8 8 H 288 L 308 28 V 196 H 8 Z", fill="#FFFDF7", stroke=INK, sw=5)
    out += path("M 288 8 V 28 H 308", fill="#EDE3D1", stroke=INK, sw=4)
    for y in (150, 176):
        out += path(f"M 30 {y} H 286", stroke="#E4D9C6", sw=3)
    out += rect(30, 40, 40, 40, 8, WHITE, stroke=INK, sw=4)
    out += path("M 38 58 L 48 70 L 66 44", stroke=C["green"][1], sw=7)
    out += rect(232, 150, 50, 18, 4, C["pink"][2], extra=' transform="rotate(-8 257 159)"')
    return svg(316, 212, out)


def start_button():
    base, shade, light = C["green"]
    out = ellipse(60, 66, 52, 20, INK, ' opacity="0.16"')
    out += ellipse(60, 60, 52, 22, C["grey"][1], f' stroke="{INK}" stroke-width="5"')
    out += ellipse(60, 50, 42, 18, shade, f' stroke="{INK}" stroke-width="5"')
    out += ellipse(60, 44, 42, 18, base, f' stroke="{INK}" stroke-width="5"')
    out += path("M 52 36 L 70 44 L 52 52 Z", fill=WHITE, stroke=INK, sw=3)
    return svg(120, 90, out)


def credit_screen(n):
    """The credit count over a blank screen, 360 x 80: CREDIT 0, then CREDIT 1."""
    out = rect(0, 0, 360, 80, 10, SCREEN)
    out += pixel_text(f"CREDIT {n}", 180 - 8 * 6 * 7 / 2 + 3, 16, 7, "#FFCF3A" if n else WHITE)
    return svg(360, 80, out)


def service_hole():
    """A small plate with a pinhole no finger fits into, marked +1: the operator's free credit."""
    out = rect(4, 8, 72, 84, 12, INK, extra=' opacity="0.16"')
    out += rect(4, 4, 72, 84, 12, METAL[2], stroke=INK, sw=4)
    out += circle(40, 62, 9, INK) + circle(40, 62, 4, "#4A4462")
    plus = "M 20 28 H 40 M 30 18 V 38"
    one = "M 50 22 L 56 16 V 40"
    out += sticker(plus, w=5, ink_w=10) + sticker(one, w=5, ink_w=10)
    return svg(80, 96, out)


S.append(("spr_arcade_blank", [("arcade_blank.svg", cabinet(""))], (0, 0), None, 1))
S.append(("spr_credit_screen", [("credit_screen_0.svg", credit_screen(0)), ("credit_screen_1.svg", credit_screen(1))],
          "center", None, 1))
S.append(("spr_service_hole", [("service_hole.svg", service_hole())], "center", (4, 4, 76, 88), 1))
S.append(("spr_arcade_free", [("arcade_free.svg", cabinet("FREE PLAY"))], (0, 0), None, 1))
S.append(("spr_arcade_insert", [("arcade_insert.svg", cabinet("INSERT COIN"))], (0, 0), None, 1))
S.append(("spr_slot", [("slot.svg", slot_plate())], "center", (4, 4, 166, 170), 1))
S.append(("spr_slot_blur", [("slot_blur.svg", slot_glow())], "center", None, 1))
S.append(("spr_gumslot", [("gumslot.svg", gumslot())], "center", None, 1))
S.append(("spr_coin", [("coin.svg", coin())], "center", (3, 3, 89, 89), 1))
S.append(("spr_gum", [("gum.svg", gum())], "center", (10, 8, 92, 86), 1))
S.append(("spr_screw", [("screw.svg", screw())], "center", (8, 4, 62, 126), 1))
S.append(("spr_promise_note", [("promise_note.svg", note())], "center", (6, 6, 310, 198), 1))
S.append(("spr_start_button", [("start_button.svg", start_button())], "center", (6, 24, 114, 84), 1))


# ---- match-three -------------------------------------------------------------------------------
GLYPH = {
    "red": "M 60 84 C 30 62 32 38 48 36 C 56 35 60 42 60 46 C 60 42 64 35 72 36 C 88 38 90 62 60 84 Z",
    "blue": "M 60 30 C 72 50 82 60 82 72 C 82 86 72 92 60 92 C 48 92 38 86 38 72 C 38 60 48 50 60 30 Z",
    "green": "M 38 84 C 36 54 56 34 86 34 C 86 64 66 84 38 84 Z M 42 80 L 66 56",
    "yellow": None,
    "purple": "M 74 34 C 54 36 42 52 44 66 C 46 82 62 92 80 86 C 62 84 54 70 58 56 C 60 46 66 38 74 34 Z",
}


def tile(col):
    out = glossy_rrect(10, 10, 100, 100, 22, col)
    d = GLYPH[col]
    if d is None:
        d = poly(star_pts(60, 62, 28, 12))
    if col == "green":
        out += path("M 38 84 C 36 54 56 34 86 34 C 86 64 66 84 38 84 Z", fill=WHITE, stroke=INK, sw=5)
        out += path("M 44 78 L 68 54", stroke=C["green"][1], sw=5)
    else:
        out += path(d, fill=WHITE, stroke=INK, sw=5)
    return svg(120, 126, out)


for col in ("red", "blue", "green", "yellow", "purple"):
    S.append((f"spr_tile_{col}", [(f"tile_{col}.svg", tile(col))], "center", (7, 7, 113, 113), 1))


# The match-three room, in room units: the grid above the bottom row is
# exactly the band where a lift is the tempting wrong move, three columns of
# 120 by four rows of 118.75; the bottom row stands apart in a tray of its
# own, its two places at the green tile's slots. The tiles are drawn at 0.9.
GRID = (230, 285, 590, 760)
GRID_COLS = [290, 410, 530]
GRID_ROWS = [344.375 + 118.75 * r for r in range(4)]
TRAY_SLOTS, TRAY_Y = [284, 417], 862
BOARD_TOP = 250
TILE_LIFT = 2.7  # the tile's face sits this far above its origin at 0.9


def board():
    """The grid's panel, its outline's outer edge on the failing band, and the bottom row's tray."""
    l, t, r, b = GRID
    t -= BOARD_TOP
    b -= BOARD_TOP
    out = rect(l + 3, t + 9, r - l - 6, b - t - 6, 26, INK, extra=' opacity="0.16"')
    out += rect(l + 3, t + 3, r - l - 6, b - t - 6, 26, "#3D3560", stroke=INK, sw=6)
    for y in GRID_ROWS:
        for x in GRID_COLS:
            out += rect(x - 54, y - BOARD_TOP - TILE_LIFT - 54, 108, 108, 18, "#4A4170")
    ty = TRAY_Y - BOARD_TOP - TILE_LIFT
    tl, tr = TRAY_SLOTS[0] - 66, TRAY_SLOTS[-1] + 66
    out += rect(tl, ty - 63 + 6, tr - tl, 126, 28, INK, extra=' opacity="0.16"')
    out += rect(tl, ty - 63, tr - tl, 126, 28, "#2B2542", stroke=INK, sw=6)
    for x in TRAY_SLOTS:
        out += rect(x - 54, ty - 54, 108, 108, 18, "#4A4170")
    return svg(800, 700, out)


S.append(("spr_match_board", [("match_board.svg", board())], (0, 0), None, 1))

if __name__ == "__main__":
    write(S)
