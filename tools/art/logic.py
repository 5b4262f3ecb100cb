"""The logic rooms' art: the corner piece, the three sequence cards, the question mark, the
tutorial line, and Square's triangle.

A corner is an L: at angle 0 its arms run up the left side and along the bottom. The cards are
drawn in room units and placed at (0, 0); the top card holds the rule's example row and ends
above the room's restart line, the answer card holds the row with the question mark.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
import emit  # noqa: E402

S = []


def add(name, frames, origin="center", bbox="auto", detail=1):
    S.append((name, frames, origin, bbox, detail))


L = "M -46 -46 H -14 V 14 H 46 V 46 H -46 Z"  # the L about its centre, 92 units square


def corner_piece(cx, cy, col="blue"):
    base, shade, light = C[col]
    o = path(L, fill=INK, extra=f' opacity="0.16" transform="translate({cx} {cy + 5})"')
    o += g(path(L, fill=shade) + path("M -46 -46 H -14 V 14 H 46 V 38 H -46 Z", fill=base) +
           path(L, stroke=INK, sw=6) + rect(-38, -38, 12, 30, 6, WHITE, extra=' opacity="0.45"'),
           f"translate({cx} {cy})")
    # the sticker dot marks the bend, so the turn reads whatever the colour
    o += circle(cx - 30, cy + 30, 7, WHITE, INK, 4)
    return o


add("spr_corner", [("corner.svg", svg(110, 110, corner_piece(55, 55)))])


def printed_corner(cx, cy, angle):
    # screen angles are counter-clockwise; SVG rotates clockwise
    o = g(path(L, fill=C["blue"][2]) + path(L, stroke=INK, sw=5) + circle(-30, 30, 6, WHITE, INK, 3.5),
          f"translate({f(cx)} {f(cy)}) rotate({-angle})")
    return o


def card(x, y, w, h, col="#FFFDF7"):
    o = rect(x, y + 6, w, h, 28, INK, extra=' opacity="0.16"')
    o += rect(x, y, w, h, 28, col, INK, 5)
    return o


def arrow_between(x1, x2, y):
    return path(f"M {f(x1)} {y} H {f(x2)} M {f(x2 - 9)} {y - 8} L {f(x2)} {y} L {f(x2 - 9)} {y + 8}",
                stroke=INK, sw=4, extra=' opacity="0.35"')


def sequence(cols, top_y, bottom_y, top_row, bottom_row, line):
    """Two cards: the example row above the restart line, the answer row below it."""
    o = card(20, top_y - 85, 760, 170)
    o += card(20, bottom_y - 70, 760, 140, "#FFFBEF")
    for i, x in enumerate(cols):
        o += printed_corner(x, top_y, top_row[i])
        if bottom_row[i] is not None:
            o += printed_corner(x, bottom_y, bottom_row[i])
        if i:
            mid = (cols[i - 1] + x) / 2
            o += arrow_between(mid - 10, mid + 10, top_y)
            o += arrow_between(mid - 10, mid + 10, bottom_y)
    return o


# LogicalSequence: each step turns a quarter counter-clockwise; the row below is the same.
cols = [105, 255, 405, 555, 705]
o = sequence(cols, 440, 668, [270, 0, 90, 180, 270], [270, 0, None, 180, 270], 585)
add("spr_seq_logical", [("seq_logical.svg", svg(800, 760, o))], origin=(0, 0), bbox=None)
# LogicalSequence2: the top row turns one way, the bottom row the other.
cols = [83, 223, 363, 503, 643]
o = sequence(cols, 440, 671, [0, 90, 180, 270, 0], [180, 90, 0, None, 180], 585)
add("spr_seq_logical2", [("seq_logical2.svg", svg(800, 760, o))], origin=(0, 0), bbox=None)
# LogicalSequence3: each row takes turns between two ways.
cols = [74, 214, 354, 494, 634]
o = sequence(cols, 330, 548, [90, 270, 90, 270, 90], [180, 0, 180, None, 180], 505)
add("spr_seq_logical3", [("seq_logical3.svg", svg(800, 760, o))], origin=(0, 0), bbox=None)

# The question mark in a dashed socket.
o = rect(5, 5, 100, 100, 20, "#FFF1AE", INK, 5, extra=' stroke-dasharray="12 9" opacity="0.9"')
o += sticker("M 40 38 C 40 22 70 20 70 38 C 70 50 55 52 55 66", w=11)
o += circle(55, 84, 7, WHITE, INK, 4)
add("spr_questionmark", [("questionmark.svg", svg(110, 110, o))], bbox=None)

# The tutorial line: a dotted trail whose dots march up, over eight frames; 340 long, drawn
# pointing up from its position.
frames = []
for k in range(8):
    o = ""
    for i in range(15):
        y = 336 - ((i * 24 + k * 3) % 360)
        if y < 14:
            continue
        op = 0.35 + 0.6 * (336 - y) / 322
        o += circle(20, y, 7, C["orange"][0], INK, 3, extra=f' opacity="{op:.2f}"')
    o += path("M 6 26 L 20 4 L 34 26", stroke=INK, sw=10) + path("M 6 26 L 20 4 L 34 26", stroke=C["orange"][0], sw=5)
    frames.append((f"tut_line_{k}.svg", svg(40, 350, o)))
add("spr_tut_line", frames, origin=(20, 345), bbox=None)

# Square: a triangle piece and a dotted triangle outline of the same size; the room's dotted
# square is the button family's.
TRI = "M 90 14 L 170 160 H 10 Z"
o = path(TRI, fill=INK, extra=' opacity="0.16" transform="translate(0 6)"')
o += path(TRI, fill=C["gold"][1]) + path("M 90 14 L 162 146 H 18 Z", fill=C["gold"][0])
o += path(TRI, stroke=INK, sw=6)
o += ellipse(70, 70, 14, 6, WHITE, ' opacity="0.45" transform="rotate(-60 70 70)"')
o += sticker("M 90 78 L 114 124 H 66 Z", w=9)
add("spr_triangle", [("triangle.svg", svg(180, 172, o))], origin=(90, 100))
o = path("M 92 8 L 178 164 H 6 Z", stroke=INK, sw=5, extra=' stroke-dasharray="13 10" opacity="0.55"')
add("spr_dotted_triangle", [("dotted_triangle.svg", svg(184, 172, o))], origin=(92, 106), bbox=None)

if __name__ == "__main__":
    emit.write(S, "/tmp/art/logic")
