#!/usr/bin/python3
"""Pictures that make the rooms read at a glance: the heat of Cool's button
and the lift of a dragged flame, HideMe's hiding place under the title, the
final challenge's move effects and winning line, and the results stamp.

    tools/art/look.py      writes the SVGs into this tree's assets/sprites

Their rows in sprites.txt are in the block that ends that file.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
FLAME = ("#FF6A2B", "#FFA235", "#FFE36B")


def write(name, w, h, body):
    with open(os.path.join(OUT, name), "w") as fh:
        fh.write(svg(w, h, body))
    print(name)


def wave(x, top, bottom, amp=7, turns=2):
    """A rising wisp of heat: a vertical squiggle."""
    pts = []
    for i in range(33):
        t = i / 32
        pts.append((x + amp * math.sin(t * turns * 2 * math.pi), bottom + (top - bottom) * t))
    return poly(pts, close=False)


# ---- Cool ------------------------------------------------------------------------
# Rings of heat around a 166-unit button whose centre is (150, 200), and wisps
# rising from it. Flat flame colours at low opacity: no blur, no gradient.
body = ""
for r, col, op in [(140, FLAME[0], 0.18), (122, FLAME[1], 0.28), (104, FLAME[2], 0.45)]:
    body += circle(150, 200, r, col, extra=f' opacity="{op}"')
for x, top, amp in [(104, 22, 6), (150, 8, 8), (196, 22, 6)]:
    body += path(wave(x, top, 92, amp), stroke=INK, sw=11, extra=' opacity="0.5"')
    body += path(wave(x, top, 92, amp), stroke=FLAME[1], sw=6)
write("cool_heat.svg", 300, 340, body)

# A red-hot tint laid over the button itself.
write("cool_glow.svg", 170, 170, circle(85, 85, 80, FLAME[0]))

# The shadow a lifted piece casts on the table.
write("lift_shadow.svg", 110, 30, ellipse(55, 15, 52, 13, INK))

# ---- HideMe ------------------------------------------------------------------------
# The title's plate: a cream card with a teal rim, wide enough for the title,
# drawn over the pink button once it has been hidden under it. The peeking
# rim of the button is drawn by the game.
body = rect(6, 10, 248, 74, 28, INK, extra=' opacity="0.16"')
body += rect(6, 4, 248, 74, 28, C["teal"][0], stroke=INK, sw=5)
body += rect(16, 12, 228, 58, 20, "#FFFDF7")
body += rect(16, 60, 228, 10, 5, C["teal"][2], extra=' opacity="0.7"')
write("title_plate.svg", 260, 90, body)

# ---- Final challenge -----------------------------------------------------------------
# A placement: a ring that pops out of the cell.
write("fx_place.svg", 124, 124, circle(62, 62, 50, "none", stroke=WHITE, sw=6))

# A hammer blow that breaks a piece: a burst of shards.
pts = star_pts(62, 62, 58, 22, n=8, rot=-90)
body = path(poly(pts), fill="#FFF1AE", stroke=INK, sw=5)
body += path(poly(star_pts(62, 62, 30, 12, n=8, rot=-68)), fill=WHITE)
write("fx_blow.svg", 124, 124, body)

# A blow absorbed by a shield: a shield outline that rings out.
d = "M 62 10 C 80 20 98 22 110 21 C 109 70 94 100 62 116 C 30 100 15 70 14 21 C 26 22 44 20 62 10 Z"
body = path(d, stroke=INK, sw=12) + path(d, stroke="#A9CDFF", sw=6)
write("fx_absorb.svg", 124, 124, body)

# A super hammer blow: a bolt that locks the cell.
d = "M 70 8 L 34 68 H 60 L 50 116 L 92 50 H 64 Z"
body = path(d, fill=C["gold"][0], stroke=INK, sw=6)
write("fx_super.svg", 124, 124, body)

# The winning line: a rounded bar, stretched along the three cells and turned.
body = rect(4, 8, 92, 24, 12, INK, extra=' opacity="0.3"')
body += rect(4, 4, 92, 24, 12, C["gold"][0], stroke=INK, sw=4)
body += rect(14, 9, 60, 6, 3, WHITE, extra=' opacity="0.55"')
write("win_line.svg", 100, 34, body)

# ---- Results ----------------------------------------------------------------------
# The grade's name rides on a ribbon across the badge's foot.
body = ""
for side in (-1, 1):
    cx = 160 + side * 128
    tail = [(cx - side * 26, 26), (cx + side * 34, 26), (cx + side * 18, 47), (cx + side * 34, 68),
            (cx - side * 26, 68)]
    body += path(poly(tail), fill=C["red"][1], stroke=INK, sw=5)
body += rect(40, 14, 240, 54, 14, INK, extra=' opacity="0.16" transform="translate(0 5)"')
body += rect(40, 14, 240, 54, 14, C["red"][0], stroke=INK, sw=5)
body += rect(52, 22, 216, 38, 9, "none", stroke=WHITE, sw=2.5, extra=' opacity="0.55"')
write("grade_ribbon.svg", 320, 82, body)

# The ring the stamp sends out as it lands.
write("stamp_ring.svg", 200, 200, circle(100, 100, 90, "none", stroke=INK, sw=6, extra=' opacity="0.5"'))

# One puff of the stamp's dust: a small cloud, several of which ring the badge.
body = circle(40, 44, 22, "#CFC8DC") + circle(64, 40, 18, "#CFC8DC") + circle(52, 28, 20, "#CFC8DC")
body += circle(40, 42, 19, "#F6F4FA") + circle(64, 38, 15, "#F6F4FA") + circle(52, 27, 17, "#F6F4FA")
body += circle(46, 30, 7, WHITE, extra=' opacity="0.8"')
write("dust_puff.svg", 100, 70, body)

# ---- Cards over a whole screen ---------------------------------------------------------
# The secret's announcement stands on a card of its own, so it reads over the
# pieces while the white is still fading in: cream, a pink rim, a soft shadow.
body = rect(8, 16, 704, 122, 34, INK, extra=' opacity="0.16"')
body += rect(8, 8, 704, 122, 34, C["pink"][0], stroke=INK, sw=6)
body += rect(22, 20, 676, 98, 24, "#FFFDF7")
body += rect(22, 104, 676, 14, 7, C["pink"][2], extra=' opacity="0.7"')
write("secret_card.svg", 720, 140, body)

# The card a window shows while it has not the focus.
body = rect(8, 16, 424, 200, 40, INK, extra=' opacity="0.2"')
body += rect(8, 8, 424, 200, 40, C["teal"][0], stroke=INK, sw=6)
body += rect(22, 22, 396, 172, 30, "#FFFDF7")
# Two bars: the pause sign over the word.
body += rect(186, 44, 26, 70, 9, C["teal"][1], stroke=INK, sw=4)
body += rect(228, 44, 26, 70, 9, C["teal"][1], stroke=INK, sw=4)
write("pause_card.svg", 440, 224, body)

# The glow behind the settled grade: the sun beams' rays at the size they are
# shown (340 across), so a settled results screen copies it pixel for pixel.
R = 170
grad = (f'<radialGradient id="burst" cx="{R}" cy="{R}" r="{R}" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#FFFBE0" stop-opacity="1"/>'
        '<stop offset="0.5" stop-color="#FFE98A" stop-opacity="0.8"/>'
        '<stop offset="1" stop-color="#FFE070" stop-opacity="0"/></radialGradient>')
body = ""
for i in range(16):
    a0 = 360 / 16 * i
    pts = [(R, R)] + [(R + R * math.cos(math.radians(a0 + t * 11.25 / 6)), R + R * math.sin(math.radians(a0 + t * 11.25 / 6)))
                      for t in range(7)]
    body += path(poly(pts), fill="url(#burst)")
with open(os.path.join(OUT, "grade_burst.svg"), "w") as fh:
    fh.write(svg(2 * R, 2 * R, body, grad))
print("grade_burst.svg")

# The secret level's title and bonus line stand on a plate of their own, so
# the spiders wandering up under them never cross the words.
body = rect(6, 12, 548, 112, 30, INK, extra=' opacity="0.12"')
body += rect(6, 6, 548, 112, 30, "#FFFDF7", stroke=C["pink"][2], sw=5, extra=' opacity="0.92"')
write("secret_plate.svg", 560, 126, body)
