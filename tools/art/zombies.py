"""The zombie rooms' art: the shambling zombie (four walk frames, seen from above and facing up,
as the rules turn it towards the button), the yard and the three walls with their exit gaps.

Run from anywhere: writes the SVGs into this tree's assets/sprites and prints the sprites.txt rows.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from writer import write  # noqa: E402

S = []

SKIN = ("#9BCB6B", "#6E9F45", "#D2EBB4")
SHIRT = ("#7D84B8", "#5A6095", "#B9BEE3")
SHOE = "#4B4060"
STONE = ("#C4BFCC", "#9993A6", "#E2DFE8")


def zombie(phase):
    """phase -1, 0, 1: which arm and foot lead; 0 is the step between."""
    s = phase
    out = ellipse(70, 100, 50, 42, INK, ' opacity="0.16"')
    # feet under the body, one ahead of the other
    for fx, off in ((50, -12 * s), (90, 12 * s)):
        out += rect(fx - 11, 112 + off, 22, 30, 10, SHOE, stroke=INK, sw=4)
    # arms reaching forward: sleeve, then the bare forearm, then the hand
    for sx, hx, off in ((34, 42, -9 * s), (106, 98, 9 * s)):
        hy = 28 + off
        d = f"M {sx} 92 L {hx} {hy}"
        out += path(d, stroke=INK, sw=25)
        out += path(d, stroke=SKIN[0], sw=15)
        mid = (sx + (hx - sx) * 0.4, 92 + (hy - 92) * 0.4)
        out += path(f"M {sx} 92 L {f(mid[0])} {f(mid[1])}", stroke=SHIRT[1], sw=19)
        for dx in (-7, 0, 7):
            out += circle(hx + dx, hy - 9, 5, SKIN[0], stroke=INK, sw=3)
        out += circle(hx, hy, 11, SKIN[0], stroke=INK, sw=4)
    # shoulders and a torn shirt with a patch
    out += ellipse(70, 98, 47, 31, SHIRT[1])
    out += ellipse(70, 95, 45, 27, SHIRT[0])
    out += path("M 33 108 L 40 118 L 47 110 L 56 121 L 64 112 L 74 122 L 82 112 L 92 120 L 99 110 L 107 116",
                stroke=SHIRT[1], sw=4)
    out += ellipse(70, 98, 47, 31, "none", f' stroke="{INK}" stroke-width="5"')
    out += rect(86, 96, 16, 14, 3, SHIRT[2], stroke=INK, sw=2.5)
    out += path("M 89 100 H 99 M 89 106 H 99", stroke=INK, sw=1.5)
    # the head, bobbing with the step; hair at the back, eyes to the front
    hx = 70 + 3 * s
    out += circle(hx, 80, 26, SKIN[1])
    out += circle(hx, 78, 24, SKIN[0])
    out += path(f"M {hx - 20} 92 Q {hx - 14} 84 {hx - 8} 96 Q {hx} 86 {hx + 6} 98 Q {hx + 12} 86 {hx + 20} 93 "
                f"Q {hx + 12} 106 {hx} 105 Q {hx - 14} 105 {hx - 20} 92 Z", fill="#5B4A3A")
    out += circle(hx, 80, 26, stroke=INK, sw=5)
    out += path(f"M {hx + 6} 84 L {hx + 16} 80 M {hx + 9} 79 L {hx + 11} 86 M {hx + 13} 78 L {hx + 15} 84",
                stroke=INK, sw=2)
    out += circle(hx - 10, 67, 8, WHITE, stroke=INK, sw=3)
    out += circle(hx + 10, 69, 5.5, WHITE, stroke=INK, sw=3)
    out += circle(hx - 9 + s, 66, 3, INK) + circle(hx + 10 + s, 69, 2.2, INK)
    out += ellipse(hx - 12, 61, 5, 2.5, WHITE, ' opacity="0.45"')
    return svg(140, 160, out)


frames = [(f"zombie_{i}.svg", zombie(p)) for i, p in enumerate((1, 0, -1, 0))]
S.append(("spr_zombie", frames, "center", (20, 12, 120, 130), 1))


def yard():
    out = rect(0, 0, 800, 1280, 0, BG)
    for cx, cy, r, col in ((90, 300, 210, "#E6F4EC"), (760, 640, 230, "#E8F0FB"), (120, 1010, 200, "#EEF0E2"),
                           (700, 180, 150, "#FCE6EE")):
        out += circle(cx, cy, r, col)
    for y in range(60, 1280, 64):
        for x in range(40 if (y // 64) % 2 else 72, 800, 64):
            out += circle(x, y, 2.2, "#E9D9BE")
    # graves and dead tufts along the edges, out of the button's way
    for gx, gy, tilt in ((60, 430, -6), (742, 880, 5), (720, 300, -3), (70, 760, 4)):
        body = rect(-30, -40, 60, 80, 26, INK, extra=' opacity="0.16" transform="translate(0 6)"')
        body += rect(-30, -40, 60, 80, 26, STONE[0], stroke=INK, sw=5)
        body += rect(-30, 26, 60, 14, 0, STONE[1])
        body += rect(-30, -40, 60, 80, 26, stroke=INK, sw=5)
        body += path("M 0 -22 V 10 M -11 -10 H 11", stroke=INK, sw=9) + path("M 0 -22 V 10 M -11 -10 H 11",
                                                                             stroke=WHITE, sw=4)
        body += ellipse(0, 44, 44, 9, "#C9DDB0")
        out += g(body, f"translate({gx} {gy}) rotate({tilt})")
    for tx, ty in ((190, 230), (610, 520), (230, 880), (560, 1010), (380, 640)):
        out += path(f"M {tx - 12} {ty} Q {tx - 10} {ty - 14} {tx - 4} {ty - 18} M {tx} {ty} V {ty - 22} "
                    f"M {tx + 12} {ty} Q {tx + 10} {ty - 14} {tx + 4} {ty - 18}", stroke="#B7C99A", sw=4)
    return svg(800, 1280, out)


S.append(("spr_zombie_yard", [("zombie_yard.svg", yard())], (0, 0), None, 1))


def wall(gap_left, gap_right):
    """The bottom wall, 800 x 160, drawn at y 1120: its top edge is the button's stop (y 1130 + the
    button's radius), and the opening is the exit gap widened by the button's radius."""
    o0, o1 = gap_left - 70, gap_right + 70
    top = 93
    out = ""
    for x0, x1 in ((-10, o0), (o1, 810)):
        if x1 - x0 < 10:
            continue
        out += rect(x0, top + 6, x1 - x0, 80, 10, INK, extra=' opacity="0.16"')
        out += rect(x0, top, x1 - x0, 80, 10, STONE[1])
        out += rect(x0, top, x1 - x0, 60, 10, STONE[0])
        row = 0
        for y in range(top + 20, top + 80, 20):
            start = x0 + (0 if row % 2 else 30)
            for x in range(int(start) + 60, int(x1) - 10, 60):
                out += path(f"M {x} {y - 20} V {y}", stroke=STONE[1], sw=3)
            out += path(f"M {x0 + 6} {y} H {x1 - 6}", stroke=STONE[1], sw=3)
            row += 1
        out += rect(x0, top, x1 - x0, 80, 10, stroke=INK, sw=6)
        out += rect(x0 + 14, top + 8, min(120, x1 - x0 - 28), 7, 3.5, WHITE, extra=' opacity="0.45"')
    # gate posts, each with a round cap
    for px in (o0, o1):
        out += rect(px - 20, top - 28 + 6, 40, 110, 10, INK, extra=' opacity="0.16"')
        out += rect(px - 20, top - 28, 40, 110, 10, STONE[1], stroke=INK, sw=6)
        out += rect(px - 14, top - 22, 28, 90, 8, STONE[0])
        out += circle(px, top - 34, 14, STONE[0], stroke=INK, sw=5)
    # the way out, painted on the ground just inside the gate
    cx = (gap_left + gap_right) / 2
    arrow = f"M {cx} 12 V 62 M {cx - 22} 42 L {cx} 64 L {cx + 22} 42"
    out += path(arrow, stroke=INK, sw=24) + path(arrow, stroke=C["green"][0], sw=13)
    return svg(800, 160, out)


for room, lo, hi in (("zombie", 330, 470), ("zombies", 505, 650), ("zooombieeesss", 175, 345)):
    S.append((f"spr_wall_{room}", [(f"wall_{room}.svg", wall(lo, hi))], (0, 0), None, 1))

if __name__ == "__main__":
    write(S)
