"""The difference rooms' pictures: _5_Differences (a house in its garden) and _7_Differences
(a beach with its lighthouse). Each scene is drawn once by a function that takes the set of
differences to change; the changed copy is the same drawing with those few parts swapped, so
the two pictures differ exactly there. The marks that the rooms place on the differences come
from the same table (MARKS5, MARKS7), printed here as room lines. Run from anywhere; see
family_art.py. tools/art/marks_5.sim and marks_7.sim show every mark at once in the simulator.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from family_art import Family  # noqa: E402

F = Family("differences")
PW, PH = 720, 470           # one picture
SKY, GRASS, GRASS2 = "#DCEBFA", C["green"][2], "#8FDCA8"
SAND, SEA, SEA2 = "#F6DDA8", "#7FC4F5", "#4E97D6"

# Where each picture stands in the room (its top-left), and the marks' places in the picture.
TOP, BOTTOM, LEFT = (40, 150), (40, 672), 40
# name: (x, y, radius) in picture units
MARKS5 = {"sun": (92, 78, 58), "chimney": (432, 106, 44), "apples": (600, 168, 70),
          "window": (285, 268, 44), "tulip": (158, 380, 42)}
MARKS7 = {"beams": (118, 70, 58), "flag": (404, 92, 34), "gull": (616, 68, 40), "crab": (560, 410, 44),
          "castle": (164, 372, 44), "fish": (296, 250, 40), "stripes": (118, 210, 40)}


# The card the scene is drawn on, in picture units. The renderer has no clip
# paths, so the shapes that would run past the card (sky, sea, sand, hills,
# lawn) are drawn cut to it; nothing covers the corners, and the room's
# background shows round them.
CL, CT, CR, CB, CRAD = 6, 6, PW - 6, PH - 10, 26


def frame(body):
    """A picture on a rounded card with its shadow, the card's border drawn over it."""
    out = rect(6, 12, PW - 12, PH - 16, 26, INK, extra=' opacity="0.16"')
    out += body
    out += rect(CL, CT, CR - CL, CB - CT, CRAD, stroke=INK, sw=6)
    return out


def card_down():
    """From a point on the card's right edge, round its bottom corners and back up the left edge."""
    return (f"V {CB - CRAD} A {CRAD} {CRAD} 0 0 1 {CR - CRAD} {CB} H {CL + CRAD} "
            f"A {CRAD} {CRAD} 0 0 1 {CL} {CB - CRAD} Z")


def card():
    return rect(CL, CT, CR - CL, CB - CT, CRAD, SKY)


def cubic_cut(p, t0, t1):
    """The part of the cubic Bezier p (four points) between parameters t0 and t1."""
    def split(q, t):  # the part from t to 1
        a = [(q[i][0] + (q[i + 1][0] - q[i][0]) * t, q[i][1] + (q[i + 1][1] - q[i][1]) * t) for i in range(3)]
        b = [(a[i][0] + (a[i + 1][0] - a[i][0]) * t, a[i][1] + (a[i + 1][1] - a[i][1]) * t) for i in range(2)]
        c = (b[0][0] + (b[1][0] - b[0][0]) * t, b[0][1] + (b[1][1] - b[0][1]) * t)
        return [c, b[1], a[2], q[3]], [q[0], a[0], b[0], c]
    q = split(p, t0)[0] if t0 > 0 else p
    if t1 < 1:
        q = split(q, (t1 - t0) / (1 - t0))[1]
    return q


def t_at_x(p, x):
    lo, hi = 0.0, 1.0
    for _ in range(60):
        mid = (lo + hi) / 2
        t = mid
        bx = ((1 - t) ** 3 * p[0][0] + 3 * (1 - t) ** 2 * t * p[1][0] + 3 * (1 - t) * t * t * p[2][0]
              + t ** 3 * p[3][0])
        lo, hi = (mid, hi) if bx < x else (lo, mid)
    return (lo + hi) / 2


def ground(curves, fill, stroke=None, sw=None):
    """Ground under a skyline of cubic curves that runs from the picture's left edge to its right: the
    curves cut to the card, filled down to the card's bottom, the skyline itself stroked if asked."""
    first, last = curves[0], curves[-1]
    cut = list(curves)
    if len(cut) == 1:
        cut[0] = cubic_cut(first, t_at_x(first, CL), t_at_x(first, CR))
    else:
        cut[0] = cubic_cut(first, t_at_x(first, CL), 1)
        cut[-1] = cubic_cut(last, 0, t_at_x(last, CR))
    line = f"M {f(cut[0][0][0])} {f(cut[0][0][1])} " + " ".join(
        "C " + " ".join(f"{f(x)} {f(y)}" for x, y in c[1:]) for c in cut)
    out = path(line + " " + card_down(), fill=fill)
    if stroke:
        out += path(line, stroke=stroke, sw=sw)
    return out


def sun(cx, cy, r, rays=True):
    out = ""
    if rays:
        for i in range(10):
            a = math.radians(i * 36)
            out += path(f"M {f(cx + (r + 8) * math.cos(a))} {f(cy + (r + 8) * math.sin(a))} "
                        f"L {f(cx + (r + 24) * math.cos(a))} {f(cy + (r + 24) * math.sin(a))}",
                        stroke=C["gold"][1], sw=7)
    out += circle(cx, cy, r, C["gold"][0], stroke=INK, sw=5)
    out += ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.15, WHITE, ' opacity="0.5"')
    return out


def cloud(cx, cy, s=1.0):
    d = (f"M {f(cx - 60 * s)} {f(cy + 20 * s)} C {f(cx - 80 * s)} {f(cy + 20 * s)} {f(cx - 80 * s)} {f(cy - 12 * s)} "
         f"{f(cx - 52 * s)} {f(cy - 8 * s)} C {f(cx - 50 * s)} {f(cy - 40 * s)} {f(cx - 4 * s)} {f(cy - 44 * s)} "
         f"{f(cx + 6 * s)} {f(cy - 18 * s)} C {f(cx + 20 * s)} {f(cy - 40 * s)} {f(cx + 62 * s)} {f(cy - 30 * s)} "
         f"{f(cx + 56 * s)} {f(cy)} C {f(cx + 84 * s)} {f(cy)} {f(cx + 84 * s)} {f(cy + 20 * s)} {f(cx + 60 * s)} "
         f"{f(cy + 20 * s)} Z")
    return path(d, fill=WHITE, stroke=INK, sw=5)


def tulip(cx, cy, colour):
    out = path(f"M {cx} {cy} V {cy + 56}", stroke=C["green"][1], sw=6)
    out += path(f"M {cx} {cy + 40} C {cx - 20} {cy + 30} {cx - 26} {cy + 14} {cx - 22} {cy + 8} "
                f"C {cx - 6} {cy + 16} {cx} {cy + 28} {cx} {cy + 40} Z", fill=C["green"][0], stroke=INK, sw=4)
    base, shade, _ = C[colour]
    out += path(f"M {cx - 20} {cy - 30} L {cx - 10} {cy - 14} L {cx} {cy - 32} L {cx + 10} {cy - 14} L {cx + 20} {cy - 30} "
                f"C {cx + 24} {cy - 4} {cx + 14} {cy + 6} {cx} {cy + 6} C {cx - 14} {cy + 6} {cx - 24} {cy - 4} "
                f"{cx - 20} {cy - 30} Z", fill=base, stroke=INK, sw=4)
    return out


def daisy(cx, cy):
    out = path(f"M {cx} {cy} V {cy + 56}", stroke=C["green"][1], sw=6)
    for i in range(8):
        a = math.radians(i * 45)
        out += ellipse(0, 0, 9, 16, WHITE, f' stroke="{INK}" stroke-width="3" transform="translate({f(cx + 14 * math.cos(a))} '
                       f'{f(cy - 10 + 14 * math.sin(a))}) rotate({f(i * 45 + 90)})"')
    out += circle(cx, cy - 10, 10, C["gold"][0], stroke=INK, sw=4)
    return out


# ---- _5_Differences: a house in its garden --------------------------------------------------
def house_scene(diff):
    out = card()
    if "sun" not in diff:
        out += sun(92, 78, 34)
    out += cloud(250, 70, 0.8) + cloud(560, 60, 0.7)
    # hills and lawn
    out += ground([[(0, 300), (120, 250), (240, 270), (360, 300)], [(360, 300), (480, 260), (600, 250), (PW, 290)]],
                  GRASS2)
    out += ground([[(0, 330), (200, 310), (520, 310), (PW, 330)]], GRASS, stroke=INK, sw=4)
    # fence on the left
    for x in (30, 62, 94, 126):
        out += path(f"M {x} 362 V 304 L {x + 10} 292 L {x + 20} 304 V 362 Z", fill=WHITE, stroke=INK, sw=4)
    out += rect(22, 318, 132, 12, 4, WHITE, stroke=INK, sw=4)
    # the house
    if "chimney" not in diff:
        out += rect(414, 96, 36, 64, 4, C["red"][1], stroke=INK, sw=5)
        out += circle(446, 74, 12, "#E6E2EE", stroke=INK, sw=3) + circle(462, 52, 9, "#E6E2EE", stroke=INK, sw=3)
    out += rect(232, 196, 256, 172, 8, C["yellow"][2], stroke=INK, sw=5)
    out += path("M 214 204 L 360 104 L 506 204 Z", fill=C["red"][0], stroke=INK, sw=5)
    out += path("M 240 194 L 360 116 L 480 194", stroke=C["red"][2], sw=4, extra=' opacity="0.7"')
    # door
    out += path("M 336 368 V 300 C 336 278 384 278 384 300 V 368 Z", fill=C["blue"][0], stroke=INK, sw=5)
    out += circle(374, 330, 4, C["gold"][0], stroke=INK, sw=2)
    # windows: the left one changes shape
    if "window" in diff:
        out += circle(285, 268, 28, C["blue"][2], stroke=INK, sw=5)
        out += path("M 285 240 V 296", stroke=INK, sw=4)
    else:
        out += rect(257, 240, 56, 56, 6, C["blue"][2], stroke=INK, sw=5)
        out += path("M 285 240 V 296 M 257 268 H 313", stroke=INK, sw=4)
    out += rect(407, 240, 56, 56, 6, C["blue"][2], stroke=INK, sw=5)
    out += path("M 435 240 V 296 M 407 268 H 463", stroke=INK, sw=4)
    # tree on the right
    out += rect(588, 210, 26, 150, 8, C["clay"][1], stroke=INK, sw=5)
    out += circle(600, 170, 80, C["green"][0], stroke=INK, sw=5)
    out += circle(570, 140, 26, C["green"][2], extra=' opacity="0.5"')
    if "apples" not in diff:
        for x, y in [(566, 182), (626, 150), (632, 210)]:
            out += circle(x, y, 12, C["red"][0], stroke=INK, sw=4)
            out += path(f"M {x} {y - 12} l 4 -6", stroke=INK, sw=3)
    # flowers in front
    out += tulip(158, 380, "red") if "tulip" not in diff else daisy(158, 380)
    out += tulip(520, 392, "pink")
    out += daisy(64, 396)
    return out


# ---- _7_Differences: the beach and its lighthouse ------------------------------------------
def beach_scene(diff):
    out = card()
    out += cloud(300, 60, 0.7)
    # sea and sand
    out += path(f"M {CL} 220 H {CR} " + card_down(), fill=SEA)
    for y in (250, 290):
        out += path(f"M 220 {y} q 20 -10 40 0 t 40 0 M 470 {y + 14} q 20 -10 40 0 t 40 0", stroke=WHITE, sw=4,
                    extra=' opacity="0.7"')
    out += ground([[(0, 330), (200, 300), (480, 300), (PW, 340)]], SAND, stroke=INK, sw=4)
    # the lighthouse on its rock
    out += path("M 40 330 C 50 290 190 290 200 330 Z", fill=C["grey"][1], stroke=INK, sw=5)
    out += path("M 86 300 L 96 120 H 140 L 150 300 Z", fill=WHITE, stroke=INK, sw=5)
    bands = [(150, 170), (230, 250)] if "stripes" in diff else [(150, 170), (200, 220), (250, 270)]
    for y0, y1 in bands:
        t0 = 96 - (y0 - 120) * 10 / 180
        t1 = 96 - (y1 - 120) * 10 / 180
        out += path(f"M {f(t0 - 0)} {y0} H {f(236 - t0)} L {f(236 - t1)} {y1} H {f(t1)} Z", fill=C["red"][0],
                    stroke=INK, sw=4)
    out += rect(94, 92, 48, 30, 6, C["gold"][2], stroke=INK, sw=5)
    out += path("M 88 94 L 118 62 L 148 94 Z", fill=C["red"][1], stroke=INK, sw=5)
    if "beams" not in diff:
        out += path("M 92 100 L 30 74 L 30 124 Z M 144 100 L 206 74 L 206 124 Z", fill=C["gold"][0],
                    extra=' opacity="0.7"')
    # the sailing boat
    out += path("M 404 110 V 236", stroke=INK, sw=6)
    if "flag" not in diff:
        out += path("M 404 110 L 436 100 L 404 88 Z", fill=C["pink"][0], stroke=INK, sw=4)
    out += path("M 410 120 L 472 226 H 410 Z", fill=WHITE, stroke=INK, sw=5)
    out += path("M 398 130 L 352 226 H 398 Z", fill=C["orange"][2], stroke=INK, sw=5)
    out += path("M 340 236 H 490 L 468 268 H 362 Z", fill=C["blue"][0], stroke=INK, sw=5)
    # gulls
    out += path("M 500 90 q 14 -14 28 0 q 14 -14 28 0", stroke=INK, sw=5)
    if "gull" not in diff:
        out += path("M 580 76 q 18 -18 36 0 q 18 -18 36 0", stroke=INK, sw=5)
    # a fish leaping out of the sea
    if "fish" not in diff:
        out += path("M 272 262 C 280 236 304 230 318 244 L 330 232 L 330 258 L 316 254 C 304 266 282 270 272 262 Z",
                    fill=C["orange"][0], stroke=INK, sw=4)
        out += circle(284, 252, 3.5, INK)
    # beach things
    out += path("M 620 440 V 330", stroke=INK, sw=6)
    out += path("M 540 340 C 550 290 690 290 700 340 Q 680 328 660 340 Q 640 328 620 340 Q 600 328 580 340 "
                "Q 560 328 540 340 Z", fill=C["red"][0], stroke=INK, sw=5)
    out += path("M 580 340 C 590 310 610 298 620 296 C 630 298 650 310 660 340", stroke=WHITE, sw=5)
    # the sand castle: its tower goes in the changed copy
    out += rect(120, 360, 90, 50, 4, C["clay"][0], stroke=INK, sw=4)
    for x in (120, 150, 180):
        out += rect(x, 348, 18, 14, 2, C["clay"][0], stroke=INK, sw=3)
    if "castle" not in diff:
        out += rect(148, 316, 34, 46, 3, C["clay"][0], stroke=INK, sw=4)
        out += path("M 165 316 V 294 L 184 300 L 165 306", fill=C["blue"][0], stroke=INK, sw=3)
    out += path("M 156 410 V 386 C 156 376 174 376 174 386 V 410 Z", fill=C["clay"][1], stroke=INK, sw=3)
    # crab or starfish
    if "crab" in diff:
        out += path(poly(star_pts(560, 410, 30, 13, 5)), fill=C["orange"][0], stroke=INK, sw=4)
    else:
        out += path("M 528 404 L 512 388 M 592 404 L 608 388 M 534 420 L 518 430 M 586 420 L 602 430",
                    stroke=INK, sw=5)
        out += ellipse(560, 410, 32, 20, C["red"][0], f' stroke="{INK}" stroke-width="4"')
        out += circle(550, 384, 6, WHITE, stroke=INK, sw=3) + circle(570, 384, 6, WHITE, stroke=INK, sw=3)
        out += path("M 552 400 V 390 M 568 400 V 390", stroke=INK, sw=3)
    out += path("M 300 420 q 10 -8 20 0 M 420 440 q 10 -8 20 0", stroke=C["clay"][1], sw=4)
    return out


F.add("spr_diff5_a", [("diff5_a.svg", svg(PW, PH, frame(house_scene(set()))))], origin=(0, 0), bbox=None)
F.add("spr_diff5_b", [("diff5_b.svg", svg(PW, PH, frame(house_scene(set(MARKS5)))))], origin=(0, 0), bbox=None)
F.add("spr_diff7_a", [("diff7_a.svg", svg(PW, PH, frame(beach_scene(set()))))], origin=(0, 0), bbox=None)
F.add("spr_diff7_b", [("diff7_b.svg", svg(PW, PH, frame(beach_scene(set(MARKS7)))))], origin=(0, 0), bbox=None)

# The mark shown on a found difference: a bold green ring, 100 across (scaled to the difference).
body = circle(50, 50, 42, stroke=INK, sw=14) + circle(50, 50, 42, stroke=C["green"][0], sw=8)
F.add("spr_diff_ring", [("diff_ring.svg", svg(100, 100, body))], bbox=(2, 2, 98, 98))


def mark_lines(marks):
    for name, (x, y, r) in marks.items():
        print(f"# the {name}")
        print(f"achievement_done {BOTTOM[0] + x} {BOTTOM[1] + y} sprite=spr_diff_ring scale={f(r / 48)} opacity=0")


if __name__ == "__main__":
    F.build()
    print("# _5_Differences marks")
    mark_lines(MARKS5)
    print("# _7_Differences marks")
    mark_lines(MARKS7)
