"""The final challenge's art: Excellent and FinalChallenge.

Run from anywhere: writes the SVGs into this tree's assets/sprites, renders a PNG of each
into /tmp/art/final (with /tmp/svg2png, as build.py does) and prints the sprites.txt rows,
with each touch box measured from the opaque pixels unless given.

The two rooms are dark (white texts); the night colours below are theirs alone.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from sprite_table import write as write_sprites  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
PNG = "/tmp/art/final"

NIGHT = "#2B2542"        # room background
NIGHT_BLOBS = ("#342C50", "#3A3158", "#31294B")
NIGHT_DOTS = "#4A4170"
PLAYER_PLATE = "#33416E"  # the player's side, blue like the X
SMART_PLATE = "#4F2E58"   # Mr. Smart's side, plum like his O
LAVENDER = ("#C9B8F0", "#9C83D8", "#E6DCFA")  # Mr. Smart's face

S = []


def add(name, frames, origin="center", bbox="auto", detail=1, blank=()):
    S.append((name, frames, origin, bbox, detail, blank))


# ---- pieces ------------------------------------------------------------------------------
CELL = 124  # one square of the board; the cells stand this far apart


def x_tile(cx, cy, size):
    """The player's piece: a blue tile with a white X."""
    h = size / 2
    out = glossy_rrect(cx - h, cy - h, size, size, size * 0.2, "blue", sw=6 * size / 104)
    k = size * 0.22
    out += g(sticker(f"M {f(-k)} {f(-k)} L {f(k)} {f(k)} M {f(k)} {f(-k)} L {f(-k)} {f(k)}",
                     w=size * 0.16, ink_w=size * 0.26), f"translate({f(cx)} {f(cy + size * 0.02)})")
    return out


def o_disc(cx, cy, r):
    """Mr. Smart's piece: a pink disc with a white ring."""
    out = glossy_disc(cx, cy, r, "pink", sw=6 * r / 52)
    ring = r * 0.44
    d = f"M {f(cx - ring)} {f(cy)} A {f(ring)} {f(ring)} 0 1 0 {f(cx + ring)} {f(cy)} " \
        f"A {f(ring)} {f(ring)} 0 1 0 {f(cx - ring)} {f(cy)} Z"
    out += sticker(d, w=r * 0.3, ink_w=r * 0.5)
    return out


def blocked(cx, cy, size):
    """A cell nobody may use: a bolted grey slab with a no-entry mark."""
    h = size / 2
    out = glossy_rrect(cx - h, cy - h, size, size, size * 0.16, "grey", sw=6)
    for dx in (-1, 1):
        for dy in (-1, 1):
            bx, by = cx + dx * (h - 15), cy + dy * (h - 15)
            out += circle(bx, by, 6, "#8C879A", stroke=INK, sw=3)
            out += path(f"M {f(bx - 3)} {f(by - 3)} L {f(bx + 3)} {f(by + 3)}", stroke=INK, sw=2)
    r = size * 0.25
    ring = f"M {f(cx - r)} {f(cy)} A {f(r)} {f(r)} 0 1 0 {f(cx + r)} {f(cy)} " \
           f"A {f(r)} {f(r)} 0 1 0 {f(cx - r)} {f(cy)} Z"
    k = r * 0.7
    out += sticker(ring + f" M {f(cx - k)} {f(cy + k)} L {f(cx + k)} {f(cy - k)}", w=9, ink_w=17)
    return out


def broken(cx, cy):
    """What a hammer leaves: shards round a crack, gone by the next move."""
    out = ""
    shards = [
        [(-40, -30), (-14, -40), (-6, -12), (-30, -6)],
        [(8, -42), (38, -26), (16, -6)],
        [(22, 4), (44, 12), (34, 38), (10, 22)],
        [(-36, 10), (-10, 8), (-18, 40), (-42, 34)],
        [(-2, 20), (12, 30), (0, 44)],
    ]
    for pts in shards:
        pts = [(cx + x, cy + y) for x, y in pts]
        out += path(poly([(x, y + 4) for x, y in pts]), fill=INK, extra=' opacity="0.16"')
        out += path(poly(pts), fill="#E4E1EA", stroke=INK, sw=4)
    crack = f"M {f(cx)} {f(cy)} L {f(cx - 12)} {f(cy - 20)} M {f(cx)} {f(cy)} L {f(cx + 16)} {f(cy - 10)} " \
            f"M {f(cx)} {f(cy)} L {f(cx + 6)} {f(cy + 16)} M {f(cx)} {f(cy)} L {f(cx - 16)} {f(cy + 6)}"
    out += path(crack, stroke=INK, sw=4)
    for sx, sy, r in [(cx - 46, cy - 44, 4), (cx + 46, cy - 38, 3), (cx + 48, cy + 44, 3.5)]:
        out += circle(sx, sy, r, "#B9B4C2", stroke=INK, sw=2)
    return out


c = CELL / 2
frames = [
    ("ttt_blocked.svg", svg(CELL, CELL, blocked(c, c, 104))),
    ("ttt_x.svg", svg(CELL, CELL, x_tile(c, c - 2, 100))),
    ("ttt_o.svg", svg(CELL, CELL, o_disc(c, c - 2, 50))),
    # Empty cells are never drawn: the board shows through.
    ("ttt_empty.svg", svg(CELL, CELL, rect(0, 0, CELL, CELL, 0, WHITE, extra=' opacity="0"'))),
    ("ttt_broken.svg", svg(CELL, CELL, broken(c, c))),
]
# Neighbouring cells' boxes must not share an edge: a tap there would play twice.
add("spr_ttt_space", frames, bbox=(1, 1, CELL - 1, CELL - 1), blank=(3,))

# ---- board -----------------------------------------------------------------------------
B = 4 * CELL + 44
body = rect(0, 8, B, B - 8, 40, INK, extra=' opacity="0.3"')
body += rect(3, 3, B - 6, B - 10, 36, C["teal"][1])
body += rect(3, 3, B - 6, B - 18, 36, C["teal"][0])
body += rect(3, 3, B - 6, B - 10, 36, stroke=INK, sw=6)
body += rect(18, 18, B - 36, B - 40, 26, "#FFFDF7")
body += rect(18, 18, B - 36, B - 40, 26, stroke=INK, sw=4)
body += ellipse(0, 0, 70, 5, WHITE, ' opacity="0.4" transform="translate(110 11) rotate(-2)"')
for row in range(4):
    for col in range(4):
        wx, wy = 22 + col * CELL + 8, 22 + row * CELL + 8
        body += rect(wx, wy, CELL - 16, CELL - 16, 20, "#EDE3D1")
        body += rect(wx, wy + 6, CELL - 16, CELL - 22, 18, "#F6EFE2")
add("spr_ttt_board", [("ttt_board.svg", svg(B, B, body))], bbox=None, detail=1)


# ---- shields, hammers ------------------------------------------------------------------
def shield_path(cx, top, w, h):
    hw = w / 2
    return (f"M {f(cx)} {f(top)} C {f(cx + hw * 0.5)} {f(top + h * 0.1)} {f(cx + hw * 0.8)} {f(top + h * 0.1)} "
            f"{f(cx + hw)} {f(top + h * 0.08)} C {f(cx + hw)} {f(top + h * 0.55)} {f(cx + hw * 0.6)} "
            f"{f(top + h * 0.85)} {f(cx)} {f(top + h)} C {f(cx - hw * 0.6)} {f(top + h * 0.85)} "
            f"{f(cx - hw)} {f(top + h * 0.55)} {f(cx - hw)} {f(top + h * 0.08)} C {f(cx - hw * 0.8)} "
            f"{f(top + h * 0.1)} {f(cx - hw * 0.5)} {f(top + h * 0.1)} {f(cx)} {f(top)} Z")


def shield(col, emblem):
    base, shade, light = C[col]
    d = shield_path(40, 6, 64, 76)
    out = path(d, fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
    out += path(d, fill=shade)
    out += path(shield_path(40, 6, 58, 68), fill=base)
    out += path(d, stroke=INK, sw=4)
    out += ellipse(0, 0, 9, 5, WHITE, ' opacity="0.5" transform="translate(24 22) rotate(-30)"')
    if emblem == "X":
        out += sticker("M 30 32 L 50 52 M 50 32 L 30 52", w=7, ink_w=13)
    else:
        out += sticker("M 29 42 A 11 11 0 1 0 51 42 A 11 11 0 1 0 29 42 Z", w=7, ink_w=13)
    return svg(80, 90, out)


add("spr_x_shield", [("x_shield.svg", shield("blue", "X"))], detail=2)
add("spr_o_shield", [("o_shield.svg", shield("pink", "O"))], detail=2)


def hammer(head_col, handle_col="clay", emblem=None, sparkle=False, size=80):
    hb, hs, hl = C[head_col]
    kb, ks, _ = C[handle_col]
    s = size / 80
    out = ""
    handle = f"M {f(44 * s)} {f(36 * s)} L {f(66 * s)} {f(70 * s)}"
    out += path(handle, stroke=INK, sw=16 * s)
    out += path(handle, stroke=kb, sw=9 * s)
    head = poly([(10 * s, 28 * s), (48 * s, 6 * s), (58 * s, 24 * s), (20 * s, 46 * s)])
    out += path(head, fill=INK, extra=f' opacity="0.16" transform="translate(0 {f(4 * s)})"')
    out += path(head, fill=hb, stroke=INK, sw=4 * s)
    out += path(f"M {f(15 * s)} {f(37 * s)} L {f(53 * s)} {f(15 * s)}", stroke=hs, sw=4 * s,
                extra=' opacity="0.7"')
    out += path(f"M {f(20 * s)} {f(28 * s)} L {f(40 * s)} {f(16 * s)}", stroke=WHITE, sw=3 * s,
                extra=' opacity="0.55"')
    if emblem:
        ex, ey = 34 * s, 26 * s
        if emblem == "X":
            out += sticker(f"M {f(ex - 5 * s)} {f(ey - 5 * s)} L {f(ex + 5 * s)} {f(ey + 5 * s)} "
                           f"M {f(ex + 5 * s)} {f(ey - 5 * s)} L {f(ex - 5 * s)} {f(ey + 5 * s)}",
                           w=3.5 * s, ink_w=7 * s)
        else:
            r = 5 * s
            out += sticker(f"M {f(ex - r)} {f(ey)} A {f(r)} {f(r)} 0 1 0 {f(ex + r)} {f(ey)} "
                           f"A {f(r)} {f(r)} 0 1 0 {f(ex - r)} {f(ey)} Z", w=3.5 * s, ink_w=7 * s)
    if sparkle:
        for sx, sy, r in [(66, 14, 9), (12, 62, 7), (70, 40, 5)]:
            out += path(poly(star_pts(sx * s, sy * s, r * s, r * s * 0.34, 4)), fill="#FFF6B0",
                        stroke=INK, sw=2.5 * s)
    return svg(size, size, out)


add("spr_hammer", [("hammer.svg", hammer("grey", size=64))], detail=2)
add("spr_x_bomb_super", [("x_bomb_super.svg", hammer("gold", emblem="X", sparkle=True))], detail=2)
add("spr_o_bomb_super", [("o_bomb_super.svg", hammer("gold", emblem="O", sparkle=True))], detail=2)

# The flash of a blow that a shield turned away: a shield in a white burst.
body = path(poly(burst_pts(55, 58, 54, 36, 12)), fill="#FFF6B0", extra=' opacity="0.85"')
body += path(poly(burst_pts(55, 58, 54, 36, 12)), stroke=INK, sw=3, extra=' opacity="0.5"')
d = shield_path(55, 20, 60, 72)
body += path(d, fill="#E8F0FB", stroke=INK, sw=4)
body += path(shield_path(55, 27, 44, 54), fill=WHITE)
body += sticker("M 43 44 L 55 56 L 69 40", w=6, ink_w=12)
for a, b2 in [((8, 20), (18, 28)), ((102, 20), (92, 28)), ((6, 96), (18, 88)), ((104, 96), (92, 88))]:
    body += path(f"M {a[0]} {a[1]} L {b2[0]} {b2[1]}", stroke=WHITE, sw=4)
add("spr_shield_x", [("shield_x.svg", svg(110, 116, body))], bbox=None, detail=2)


# ---- banners -----------------------------------------------------------------------------
def crown(cx, top, w):
    h = w * 0.62
    pts = [(cx - w / 2, top + h), (cx - w / 2, top + h * 0.25), (cx - w / 4, top + h * 0.55), (cx, top),
           (cx + w / 4, top + h * 0.55), (cx + w / 2, top + h * 0.25), (cx + w / 2, top + h)]
    out = path(poly(pts), fill=C["gold"][0], stroke=INK, sw=4)
    out += path(f"M {f(cx - w / 2 + 4)} {f(top + h - 7)} H {f(cx + w / 2 - 4)}", stroke=C["gold"][1], sw=5)
    for px, py in [(cx - w / 2, top + h * 0.25), (cx, top), (cx + w / 2, top + h * 0.25)]:
        out += circle(px, py, 5, C["gold"][2], stroke=INK, sw=3)
    return out


def banner_plate(col):
    base, shade, light = C[col]
    out = ""
    for t in (poly([(8, 60), (90, 60), (90, 166), (8, 166), (32, 113)]),
              poly([(552, 60), (470, 60), (470, 166), (552, 166), (528, 113)])):
        out += path(t, fill=shade, stroke=INK, sw=6)
    out += path(poly([(56, 150), (90, 166), (90, 150)]), fill=INK, stroke=INK, sw=4)
    out += path(poly([(504, 150), (470, 166), (470, 150)]), fill=INK, stroke=INK, sw=4)
    out += rect(56, 26, 448, 132, 22, INK, extra=' opacity="0.16" transform="translate(0 6)"')
    out += rect(56, 20, 448, 132, 22, shade)
    out += rect(56, 20, 448, 120, 22, base)
    out += rect(56, 20, 448, 132, 22, stroke=INK, sw=6)
    out += rect(72, 36, 416, 100, 14, stroke=WHITE, sw=3, extra=' stroke-dasharray="10 8" opacity="0.6"')
    out += ellipse(0, 0, 90, 8, WHITE, ' opacity="0.35" transform="translate(170 44) rotate(-3)"')
    return out


def sparkles(points):
    return "".join(path(poly(star_pts(x, y, r, r * 0.32, 4)), fill="#FFF6B0", stroke=INK, sw=3)
                   for x, y, r in points)


# The round's winner: its piece, crowned.
body = banner_plate("blue") + x_tile(280, 96, 74) + crown(280, 14, 62)
body += sparkles([(168, 70, 16), (196, 122, 10), (392, 70, 16), (364, 122, 10)])
add("spr_tttwinner_x", [("tttwinner_x.svg", svg(560, 190, body))], detail=2)
body = banner_plate("pink") + o_disc(280, 98, 38) + crown(280, 14, 62)
body += sparkles([(168, 70, 16), (196, 122, 10), (392, 70, 16), (364, 122, 10)])
add("spr_tttwinner_o", [("tttwinner_o.svg", svg(560, 190, body))], detail=2)
# Nobody's round: X equals O.
body = banner_plate("purple") + x_tile(196, 88, 68) + o_disc(364, 88, 35)
body += sticker("M 264 78 H 296 M 264 100 H 296", w=9, ink_w=17)
add("spr_tttnowinner", [("tttnowinner.svg", svg(560, 190, body))], detail=2)


# ---- rooms -------------------------------------------------------------------------------
def night(extra_blobs=()):
    out = rect(0, 0, 800, 1280, 0, NIGHT)
    blobs = [(-40, 300, 240, 0), (860, 640, 260, 1), (90, 1160, 250, 2), (700, -10, 170, 0)]
    for x, y, r, k in list(blobs) + list(extra_blobs):
        out += circle(x, y, r, NIGHT_BLOBS[k], extra=' opacity="0.9"')
    for row in range(21):
        for col in range(13 + row % 2):
            x = col * 64 + (0 if row % 2 == 0 else -32) + 32
            out += circle(x, 32 + row * 62, 2.4, NIGHT_DOTS, extra=' opacity="0.55"')
    return out


def side(y, h, colour, accent):
    out = rect(24, y + 6, 752, h, 30, "#1E1A30", extra=' opacity="0.5"')
    out += rect(24, y, 752, h, 30, colour)
    out += rect(36, y + 12, 728, h - 24, 22, stroke=accent, sw=3, extra=' stroke-dasharray="12 10" opacity="0.45"')
    return out


# FinalChallenge: the player's side above the board, Mr. Smart's below it.
body = night()
body += side(196, 188, PLAYER_PLATE, C["blue"][2])
body += side(978, 196, SMART_PLATE, C["pink"][2])
add("spr_final_bg", [("final_bg.svg", svg(800, 1280, body))], origin=(0, 0), bbox=None)

# Mr. Smart himself, at his side of the board: when he thinks, his brain rises above his head.
L = LAVENDER
body = ""
body += path("M 22 196 C 26 160 54 146 90 146 C 126 146 154 160 158 196 Z", fill=C["purple"][1],
             stroke=INK, sw=6)
body += path("M 70 148 L 90 176 L 110 148 Z", fill=WHITE, stroke=INK, sw=4)
body += path(poly([(90, 160), (66, 148), (66, 174)]), fill=C["pink"][0], stroke=INK, sw=4)
body += path(poly([(90, 160), (114, 148), (114, 174)]), fill=C["pink"][0], stroke=INK, sw=4)
body += circle(90, 161, 6, C["pink"][1], stroke=INK, sw=3)
body += ellipse(90, 96, 62, 64, INK, ' opacity="0.16" transform="translate(0 5)"')
body += ellipse(90, 90, 60, 62, L[1])
body += ellipse(90, 86, 57, 58, L[0])
body += ellipse(90, 90, 60, 62, "none", f' stroke="{INK}" stroke-width="6"')
body += ellipse(0, 0, 16, 8, WHITE, ' opacity="0.5" transform="translate(60 50) rotate(-35)"')
for ex in (66, 114):
    body += circle(ex, 88, 18, "#FFFFFF", stroke=INK, sw=5)
    body += circle(ex + 3, 90, 6, INK)
    body += circle(ex + 5, 87, 2, WHITE)
body += path("M 84 88 Q 90 82 96 88", stroke=INK, sw=5)
body += path("M 48 84 L 36 80 M 132 84 L 144 80", stroke=INK, sw=5)
body += path("M 50 62 Q 64 54 80 62", stroke=INK, sw=5)   # one brow up: he knows
body += path("M 100 66 Q 114 64 128 68", stroke=INK, sw=5)
body += path("M 70 118 Q 92 132 112 114", stroke=INK, sw=5)
body += ellipse(52, 112, 9, 5, "#FF8FB8", ' opacity="0.55"')
body += ellipse(128, 112, 9, 5, "#FF8FB8", ' opacity="0.55"')
add("spr_mr_smart", [("mr_smart.svg", svg(180, 200, body))], detail=2)

# Excellent: Mr. Smart's letter on a card.
body = night([(420, 700, 120, 1)])
# The card is centred on the letter's lines (x 140 to 670, as the game
# measures them), 52 units of margin either side.
body += rect(88, 276, 634, 860, 34, "#1E1A30", extra=' opacity="0.5" transform="translate(0 8)"')
body += rect(88, 276, 634, 860, 34, "#3A3262")
body += rect(104, 292, 602, 828, 24, stroke=C["gold"][2], sw=3, extra=' stroke-dasharray="14 10" opacity="0.4"')
for x, y in [(114, 302), (696, 302), (114, 1110), (696, 1110)]:
    body += path(poly(star_pts(x, y, 10, 3.4, 4)), fill=C["gold"][0], extra=' opacity="0.8"')
add("spr_excellent_bg", [("excellent_bg.svg", svg(800, 1280, body))], origin=(0, 0), bbox=None)

# A finger tapping: the whole screen is the way on.
body = circle(60, 34, 26, stroke=WHITE, sw=4, extra=' opacity="0.35"')
body += circle(60, 34, 14, stroke=WHITE, sw=4, extra=' opacity="0.6"')
hand = ("M 52 36 C 52 30 60 30 60 36 L 60 62 C 62 56 70 56 70 62 C 72 57 80 57 80 64 C 82 60 90 60 90 67 "
        "L 90 86 C 90 102 80 112 66 112 C 52 112 44 104 38 94 L 28 76 C 25 70 32 65 37 70 L 52 84 Z")
body += path(hand, fill="#FFFDF7", stroke=INK, sw=5)
body += path("M 60 62 V 76 M 70 63 V 78 M 80 65 V 79", stroke="#D8CFC0", sw=3)
add("spr_tap_hint", [("tap_hint.svg", svg(120, 120, body))], detail=2)


# ---- writing -----------------------------------------------------------------------------
def main():
    write_sprites(S, PNG)


if __name__ == "__main__":
    main()
