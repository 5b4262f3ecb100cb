"""Too hot's art: a snowman in three moods, for TooHot and WayTooHot.

The three faces are whole figures drawn at one place, so that whichever one shows, the snowman
is there, and each one's touch box is the snowman's area (the heat is measured from it). The
flames are the button family's. Run from anywhere; see family_art.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from family_art import Family  # noqa: E402

F = Family("toohot")
W, H = 280, 430
HX, HY, HR = 140, 122, 66      # head
BX, BY, BR = 140, 300, 100     # body
SNOW, SNOW_SHADE = "#FFFFFF", "#DCE5F2"
WATER = ("#A9CDFF", "#7CB4F5")


def ball(cx, cy, r):
    out = circle(cx, cy + 6, r + 3, INK, extra=' opacity="0.16"')
    out += circle(cx, cy, r, SNOW_SHADE)
    out += circle(cx - r * 0.06, cy - r * 0.08, r * 0.9, SNOW)
    out += circle(cx, cy, r, stroke=INK, sw=6)
    return out


def snowman(puddle=0.0):
    out = ""
    if puddle:
        out += ellipse(BX, BY + BR - 4, 130 * puddle, 22 * puddle, WATER[0], ' stroke="#2F2A44" stroke-width="4"')
        out += ellipse(BX - 30, BY + BR - 10, 30 * puddle, 6 * puddle, WHITE, ' opacity="0.55"')
    # stick arms, behind the body
    out += path(f"M {BX - 80} {BY - 30} L {BX - 128} {BY - 78} M {BX - 112} {BY - 62} L {BX - 132} {BY - 56}",
                stroke=INK, sw=13)
    out += path(f"M {BX - 80} {BY - 30} L {BX - 128} {BY - 78} M {BX - 112} {BY - 62} L {BX - 132} {BY - 56}",
                stroke=C["clay"][1], sw=6)
    out += path(f"M {BX + 80} {BY - 30} L {BX + 128} {BY - 78} M {BX + 112} {BY - 62} L {BX + 108} {BY - 84}",
                stroke=INK, sw=13)
    out += path(f"M {BX + 80} {BY - 30} L {BX + 128} {BY - 78} M {BX + 112} {BY - 62} L {BX + 108} {BY - 84}",
                stroke=C["clay"][1], sw=6)
    out += ball(BX, BY, BR)
    for dy in (-30, 10, 50):
        out += circle(BX, BY + dy, 9, INK)
        out += circle(BX - 3, BY + dy - 3, 3, WHITE, extra=' opacity="0.5"')
    out += ball(HX, HY, HR)
    # scarf round the neck, one end hanging
    out += path(f"M {HX - 62} {HY + 52} Q {HX} {HY + 82} {HX + 62} {HY + 52} L {HX + 60} {HY + 76} "
                f"Q {HX} {HY + 104} {HX - 60} {HY + 76} Z", fill=C["red"][0], stroke=INK, sw=5)
    out += path(f"M {HX + 22} {HY + 80} L {HX + 44} {HY + 150} L {HX + 70} {HY + 142} L {HX + 52} {HY + 74} Z",
                fill=C["red"][1], stroke=INK, sw=5)
    out += path(f"M {HX + 34} {HY + 126} L {HX + 60} {HY + 118}", stroke=C["red"][2], sw=4)
    # knitted hat
    out += path(f"M {HX - 56} {HY - 44} C {HX - 54} {HY - 104} {HX + 54} {HY - 104} {HX + 56} {HY - 44} Z",
                fill=C["blue"][0], stroke=INK, sw=5)
    out += rect(HX - 64, HY - 56, 128, 22, 11, C["blue"][1], stroke=INK, sw=5)
    out += circle(HX, HY - 102, 15, WHITE, stroke=INK, sw=5)
    return out


def nose():
    return path(f"M {HX - 2} {HY + 6} L {HX + 54} {HY + 20} L {HX - 2} {HY + 24} Z",
                fill=C["orange"][0], stroke=INK, sw=4)


def eyes(dy=0):
    out = ""
    for x in (HX - 24, HX + 24):
        out += ellipse(x, HY - 8 + dy, 7, 10, INK)
        out += circle(x + 2, HY - 12 + dy, 2.5, WHITE)
    return out


def drop(x, y, s=1.0):
    d = (f"M {x} {y} C {x + 6 * s} {y + 10 * s} {x + 10 * s} {y + 16 * s} {x + 10 * s} {y + 22 * s} "
         f"C {x + 10 * s} {y + 28 * s} {x + 5 * s} {y + 32 * s} {x} {y + 32 * s} "
         f"C {x - 5 * s} {y + 32 * s} {x - 10 * s} {y + 28 * s} {x - 10 * s} {y + 22 * s} "
         f"C {x - 10 * s} {y + 16 * s} {x - 6 * s} {y + 10 * s} {x} {y} Z")
    return path(d, fill=WATER[0], stroke=INK, sw=3.5)


cheeks = (ellipse(HX - 40, HY + 22, 11, 7, "#FF8FA3", ' opacity="0.55"') +
          ellipse(HX + 40, HY + 22, 11, 7, "#FF8FA3", ' opacity="0.55"'))

# Unhappy: worried brows, a wobbly frown, sweat running and a puddle at his foot.
body = snowman(puddle=1.0) + eyes(4)
body += path(f"M {HX - 36} {HY - 17} L {HX - 14} {HY - 24}", stroke=INK, sw=6)
body += path(f"M {HX + 14} {HY - 24} L {HX + 36} {HY - 17}", stroke=INK, sw=6)
body += path(f"M {HX - 26} {HY + 44} Q {HX - 13} {HY + 32} {HX} {HY + 40} Q {HX + 13} {HY + 30} {HX + 26} {HY + 44}",
             stroke=INK, sw=6)
body += nose()
body += drop(HX - 62, HY - 30, 0.9) + drop(HX + 70, HY - 6, 0.8) + drop(BX + 96, BY + 10, 0.8)
body += drop(BX - 104, BY + 30, 0.7)
# The same box for all three: the snowman himself, without puddle, drops or sparkles.
BOX = (36, 4, 244, 404)
F.add("spr_snowman_sad", [("snowman_sad.svg", svg(W, H, body))], bbox=BOX)

# Content: a plain smile.
body = snowman() + eyes() + cheeks
body += path(f"M {HX - 26} {HY + 34} Q {HX} {HY + 56} {HX + 26} {HY + 34}", stroke=INK, sw=6)
body += nose()
F.add("spr_snowman_happy", [("snowman_happy.svg", svg(W, H, body))], bbox=BOX)

# Delighted: sunglasses, an open grin and a sparkle of frost.
body = snowman() + cheeks
lens = "M {a} {t} H {b} V {m} C {b} {lo} {c} {bt} {mid} {bt} C {d} {bt} {a} {lo} {a} {m} Z"
for x0 in (HX - 50, HX + 6):
    x1 = x0 + 44
    body += path(f"M {x0} {HY - 24} H {x1} V {HY - 14} C {x1} {HY + 2} {x1 - 10} {HY + 8} {x0 + 22} {HY + 8} "
                 f"C {x0 + 8} {HY + 8} {x0} {HY + 2} {x0} {HY - 14} Z", fill=INK, stroke=INK, sw=4)
    body += path(f"M {x0 + 8} {HY - 18} L {x0 + 20} {HY - 18} L {x0 + 10} {HY - 6} Z", fill=WHITE,
                 extra=' opacity="0.5"')
body += path(f"M {HX - 6} {HY - 20} Q {HX} {HY - 25} {HX + 6} {HY - 20}", stroke=INK, sw=5)
body += path(f"M {HX - 60} {HY - 20} L {HX - 50} {HY - 22} M {HX + 50} {HY - 22} L {HX + 60} {HY - 20}",
             stroke=INK, sw=5)
grin = f"M {HX - 30} {HY + 30} H {HX + 30} C {HX + 28} {HY + 54} {HX + 14} {HY + 62} {HX} {HY + 62} " \
       f"C {HX - 14} {HY + 62} {HX - 28} {HY + 54} {HX - 30} {HY + 30} Z"
body += path(grin, fill="#7A2231")
body += path(f"M {HX - 14} {HY + 56} C {HX - 8} {HY + 49} {HX + 8} {HY + 49} {HX + 14} {HY + 56} "
             f"C {HX + 8} {HY + 61} {HX - 8} {HY + 61} {HX - 14} {HY + 56} Z", fill="#FF7F8E")
body += path(f"M {HX - 27} {HY + 30} H {HX + 27} V {HY + 37} H {HX - 26} Z", fill=WHITE)
body += path(grin, stroke=INK, sw=5)
body += nose()
for sx, sy, r in [(HX + 98, HY - 60, 14), (HX - 100, HY - 40, 10), (BX + 112, BY - 10, 9)]:
    body += path(poly(star_pts(sx, sy, r, r * 0.32, 4)), fill="#FFF6B0", stroke=INK, sw=3)
F.add("spr_snowman_happy2", [("snowman_happy2.svg", svg(W, H, body))], bbox=BOX)

# The patch of snow he stands on, with a few flakes round it.
body = ellipse(200, 78, 190, 40, INK, ' opacity="0.12"')
body += path("M 14 74 C 30 30 120 18 200 20 C 280 18 370 30 386 74 C 370 104 30 104 14 74 Z",
             fill=SNOW_SHADE, stroke=INK, sw=5)
body += path("M 40 62 C 60 38 130 32 200 32 C 270 32 340 38 360 62 C 330 76 70 76 40 62 Z", fill=SNOW)
for x, y, r in [(60, 54, 5), (330, 58, 4), (250, 44, 3)]:
    body += circle(x, y, r, "#C9D6EA")
F.add("spr_snow_patch", [("snow_patch.svg", svg(400, 110, body))], bbox=None)


def flake(cx, cy, r):
    d = ""
    for i in range(3):
        a = math.radians(90 + i * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        d += f"M {f(cx - dx)} {f(cy - dy)} L {f(cx + dx)} {f(cy + dy)} "
    return path(d, stroke=C["blue"][2], sw=5) + circle(cx, cy, 4, C["blue"][2])


body = ""
for x, y, r in [(40, 40, 18), (150, 110, 12), (250, 30, 14), (330, 120, 10)]:
    body += flake(x, y, r)
F.add("spr_snowflakes", [("snowflakes.svg", svg(360, 150, body))], bbox=None)

if __name__ == "__main__":
    F.build()
