"""The kitchen's art: the three burger rooms and CleanTheMess.

Run from anywhere: writes the SVGs into this tree's assets/sprites and prints the sprites.txt
rows. The layers of a burger are drawn around their snap points, so that stacked on the plate
each one peeks out below the top bun.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
import emit  # noqa: E402

S = []
BUN = ("#F2B35E", "#D98E3A", "#FFE0A8")
MEAT = ("#8E4E2C", "#6A3519", "#B8734A")
PICKLE = ("#7DB443", "#55862B", "#C6E59A")
ONION = ("#F6EEF8", "#B48AD0")
KETCHUP = ("#E53B32", "#B4231E")
MUSTARD = ("#FFC92E", "#DDA00E")


def add(name, frames, origin="center", bbox="auto", detail=1):
    S.append((name, frames, origin, bbox, detail))


def shadow(d):
    return path(d, fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')


# The thin layers sit in taller canvases: their touch boxes are 76 high, so that a finger keeps
# hold of a slice while it drags it.
# ---- burger layers ---------------------------------------------------------------------
# Bottom bun: a flat, rounded loaf with its cut face up.
d = "M 14 10 H 206 C 210 10 212 14 210 19 C 204 36 182 44 160 44 H 60 C 38 44 16 36 10 19 C 8 14 10 10 14 10 Z"
body = shadow(d) + path(d, fill=BUN[0])
body += path("M 18 30 C 30 40 50 44 64 44 H 156 C 172 44 192 40 202 30", stroke=BUN[1], sw=7, extra=' opacity="0.7"')
body += path("M 16 14 H 204", stroke="#FFE9C2", sw=5)
body += path(d, stroke=INK, sw=5)
add("spr_burger_bottom", [("burger_bottom.svg", svg(220, 84, g(body, "translate(0 10)")))], bbox=(7, 4, 213, 80))

# Patty: a thick grilled disc with grill marks.
d = "M 22 8 H 188 C 204 8 210 18 210 26 C 210 34 204 44 188 44 H 22 C 6 44 0 34 0 26 C 0 18 6 8 22 8 Z"
body = g(shadow(d) + path(d, fill=MEAT[0]) +
         path("M 8 34 C 20 44 40 44 60 44 H 150 C 172 44 192 42 202 34", stroke=MEAT[1], sw=7) +
         "".join(path(f"M {x} 16 L {x + 14} 32", stroke="#4A220E", sw=4, extra=' opacity="0.7"')
                 for x in (36, 70, 104, 138, 172)) +
         ellipse(60, 17, 30, 4, MEAT[2], ' opacity="0.6"') + path(d, stroke=INK, sw=5), "translate(5 0)")
add("spr_burger_patty", [("burger_patty.svg", svg(220, 84, g(body, "translate(0 14)")))], bbox=(2, 4, 218, 80))

# Cheese: a square slice seen edge on, its corners hanging, with two drips.
d = ("M 8 10 H 212 L 204 24 C 200 30 196 30 194 24 L 190 22 H 150 C 146 40 136 42 132 22 H 84 "
     "C 80 34 72 34 68 22 H 30 L 24 32 C 20 38 14 36 14 28 Z")
body = shadow(d) + path(d, fill=C["gold"][0]) + path("M 12 14 H 208", stroke=C["gold"][2], sw=4, extra=' opacity="0.8"')
body += circle(48, 16, 3, C["gold"][1]) + circle(118, 15, 3.5, C["gold"][1]) + circle(176, 16, 2.5, C["gold"][1])
body += path(d, stroke=INK, sw=5)
add("spr_burger_cheese", [("burger_cheese.svg", svg(220, 84, g(body, "translate(0 18)")))], bbox=(5, 4, 215, 80))

# Onions: three rings of onion lying side by side.
body = ""
for cx in (36, 115, 194):
    body += ellipse(cx, 20, 36, 12, INK, ' opacity="0.16" transform="translate(0 4)"')
for cx in (36, 115, 194):
    body += ellipse(cx, 18, 36, 12, ONION[1])
    body += ellipse(cx, 18, 36, 12, "none", f' stroke="{INK}" stroke-width="4.5"')
    body += ellipse(cx, 18, 22, 6, ONION[0])
    body += ellipse(cx, 18, 22, 6, "none", f' stroke="{ONION[1]}" stroke-width="3" opacity="0.9"')
    body += ellipse(cx, 18, 22, 6, "none", f' stroke="{INK}" stroke-width="2.5"')
add("spr_burger_onions", [("burger_onions.svg", svg(230, 84, g(body, "translate(0 23)")))], bbox=(4, 4, 226, 80))

# Pickles: three ridged green slices, a little wider than the bun so they show.
body = ""
for cx in (38, 120, 202):
    body += ellipse(cx, 20, 36, 13, INK, ' opacity="0.16" transform="translate(0 4)"')
for cx in (38, 120, 202):
    body += ellipse(cx, 18, 36, 13, PICKLE[1])
    body += ellipse(cx, 16, 33, 10, PICKLE[0])
    for dx in (-16, 0, 16):
        body += circle(cx + dx, 16, 3, PICKLE[2])
    body += ellipse(cx, 18, 36, 13, "none", f' stroke="{INK}" stroke-width="4.5"')
add("spr_burger_pickles", [("burger_pickles.svg", svg(240, 84, g(body, "translate(0 23)")))], bbox=(2, 4, 238, 80))

# Top bun: a sesame dome. Its picture ends 18 units above the bottom of the sprite's box so
# the layers under it show when it closes the burger.
d = "M 10 66 C 10 22 54 6 105 6 C 156 6 200 22 200 66 C 200 72 196 74 190 74 H 20 C 14 74 10 72 10 66 Z"
body = shadow(d) + path(d, fill=BUN[0])
body += path("M 14 64 C 40 72 170 72 196 64", stroke=BUN[1], sw=10, extra=' opacity="0.7"')
body += ellipse(66, 28, 30, 10, WHITE, ' opacity="0.45" transform="rotate(-14 66 28)"')
for x, y, a in [(60, 46, -20), (90, 30, 10), (120, 44, -10), (150, 28, 25), (170, 50, -30), (104, 58, 5),
                (40, 58, 20), (134, 60, -15)]:
    body += ellipse(x, y, 6, 3.2, "#FFF4DA", f' stroke="{INK}" stroke-width="1.6" transform="rotate({a} {x} {y})"')
body += path(d, stroke=INK, sw=5)
add("spr_burger_top", [("burger_top.svg", svg(210, 110, body))], origin=(105, 56), bbox=(7, 3, 203, 105))


# Sauce splats: a wavy drizzle across the burger.
def drizzle(col):
    base, shade = col
    d = "M 24 14 C 44 2 58 26 78 14 C 98 2 112 26 132 14 C 152 2 166 26 186 14"
    out = path(d, stroke=INK, sw=17, extra=' opacity="0.16" transform="translate(0 4)"')
    out += path(d, stroke=INK, sw=16) + path(d, stroke=base, sw=10)
    out += path("M 44 10 C 50 9 54 11 58 14", stroke=WHITE, sw=3, extra=' opacity="0.6"')
    out += path("M 78 16 C 76 24 80 30 84 26", stroke=INK, sw=13) + path("M 78 16 C 76 24 80 30 84 26", stroke=base, sw=7)
    out += path("M 150 12 C 148 22 152 28 156 25", stroke=INK, sw=13) + path("M 150 12 C 148 22 152 28 156 25", stroke=base, sw=7)
    return out


add("spr_burger_ketchup", [("burger_ketchup.svg", svg(210, 40, drizzle(KETCHUP)))])
add("spr_burger_mustard", [("burger_mustard.svg", svg(210, 40, drizzle(MUSTARD)))])

# The outline of a whole burger on the plate: where it is built.
d = ("M 20 96 C 20 40 62 16 115 16 C 168 16 210 40 210 96 L 220 100 C 224 112 218 122 206 124 "
     "C 214 134 214 150 196 160 C 180 170 160 172 140 172 H 90 C 70 172 50 170 34 160 "
     "C 16 150 16 134 24 124 C 12 122 6 112 10 100 Z")
body = path(d, stroke=INK, sw=5, extra=' stroke-dasharray="12 10" opacity="0.5"')
add("spr_dotted_burger", [("dotted_burger.svg", svg(230, 186, body))], bbox=None)

# Plate.
body = ellipse(150, 34, 146, 28, INK, ' opacity="0.16" transform="translate(0 5)"')
body += ellipse(150, 30, 146, 28, "#E4E1EA") + ellipse(150, 27, 140, 24, WHITE)
body += ellipse(150, 27, 100, 14, "none", ' stroke="#E4E1EA" stroke-width="4"')
body += ellipse(150, 30, 146, 28, "none", f' stroke="{INK}" stroke-width="5"')
add("spr_plate", [("plate.svg", svg(300, 66, body))], bbox=None)


# ---- bottles ---------------------------------------------------------------------------
def bottle(col, glyph):
    base, shade = col
    d = "M 20 66 C 20 52 28 46 40 44 H 60 C 72 46 80 52 80 66 V 196 C 80 206 72 212 62 212 H 38 C 28 212 20 206 20 196 Z"
    out = shadow(d) + path(d, fill=base)
    out += path("M 68 60 V 200", stroke=shade, sw=12, extra=' opacity="0.8"')
    out += rect(28, 62, 10, 60, 5, WHITE, extra=' opacity="0.45"')
    out += path(d, stroke=INK, sw=5)
    # cap and nozzle
    cap = "M 32 44 V 30 C 32 26 36 24 40 24 H 60 C 64 24 68 26 68 30 V 44 Z"
    out += path(cap, fill=WHITE, stroke=INK, sw=5)
    out += path("M 44 24 L 47 6 H 53 L 56 24 Z", fill=WHITE, stroke=INK, sw=4.5)
    # label
    out += rect(26, 118, 48, 56, 10, WHITE, INK, 4)
    out += glyph
    return svg(100, 220, out)


tomato = (circle(50, 149, 14, KETCHUP[0], INK, 3.5) +
          path("M 42 136 L 50 141 L 58 136 M 50 141 V 131", stroke="#3DBE6C", sw=4) +
          circle(45, 145, 3, WHITE, extra=' opacity="0.6"'))
seed = (path("M 50 132 C 62 140 62 158 50 166 C 38 158 38 140 50 132 Z", fill=MUSTARD[0], stroke=INK, sw=3.5) +
        path("M 50 138 V 160", stroke=MUSTARD[1], sw=3))
# A bottle turns about its nozzle's tip: tipped to pour, its body reaches back up to the finger
# that holds it by the bottom.
add("spr_ketchup_bottle", [("ketchup_bottle.svg", bottle(KETCHUP, tomato))], origin=(50, 6))
add("spr_mustard_bottle", [("mustard_bottle.svg", bottle(MUSTARD, seed))], origin=(50, 6))


# ---- CleanTheMess ----------------------------------------------------------------------
# The table top the stains are on.
body = rect(30, 18, 740, 620, 40, INK, extra=' opacity="0.16"')
body += rect(30, 10, 740, 620, 40, C["clay"][2])
for y in (110, 230, 350, 470):
    body += path(f"M 60 {y} C 240 {y - 12} 520 {y + 12} 740 {y - 4}", stroke=C["clay"][0], sw=3, extra=' opacity="0.35"')
body += rect(30, 10, 740, 620, 40, stroke=INK, sw=6)
add("spr_table_top", [("table_top.svg", svg(800, 650, body))], origin=(0, 0), bbox=None)


def blob(cx, cy, r, seed_):
    import math
    pts = []
    n = 9
    for i in range(n * 4):
        a = 2 * math.pi * i / (n * 4)
        rr = r * (1 + 0.18 * math.sin(a * 3 + seed_) + 0.1 * math.sin(a * 5 + 2 * seed_))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.8))
    return poly(pts)


frames = []
for i, s_ in enumerate((0.4, 1.9, 3.3)):
    d = blob(40, 36, 26, s_)
    body = path(d, fill=KETCHUP[1]) + path(blob(40, 34, 22, s_), fill=KETCHUP[0])
    body += circle(16 + 12 * i, 60, 5, KETCHUP[0], INK, 2.5) + circle(72 - 8 * i, 14, 4, KETCHUP[0], INK, 2.5)
    body += ellipse(32, 26, 8, 4, WHITE, ' opacity="0.45"')
    body += path(d, stroke=INK, sw=3.5)
    frames.append((f"ketchup_spot_{i}.svg", svg(80, 72, body)))
add("spr_ketchup_spot", frames)

# Paper towel: a soft white sheet with a quilted pattern; the soiled overlay is the same sheet
# soaked in ketchup.
TOWEL = "M 14 12 C 40 6 100 6 126 12 C 132 40 132 100 126 128 C 100 134 40 134 14 128 C 8 100 8 40 14 12 Z"
body = shadow(TOWEL) + path(TOWEL, fill=WHITE)
for k in range(1, 4):
    body += path(f"M 20 {12 + 29 * k} H 120", stroke="#E4E1EA", sw=3)
    body += path(f"M {12 + 29 * k} 18 V 122", stroke="#E4E1EA", sw=3)
body += path(TOWEL, stroke=INK, sw=5)
add("spr_papertowel", [("papertowel.svg", svg(140, 140, body))])
body = path(TOWEL, fill=KETCHUP[0], extra=' opacity="0.85"')
body += path(blob(50, 60, 26, 1.0), fill=KETCHUP[1]) + path(blob(92, 92, 20, 2.5), fill=KETCHUP[1])
body += path(TOWEL, stroke=INK, sw=5)
add("spr_papertowel_full", [("papertowel_full.svg", svg(140, 140, body))])

# The bin: a pedal bin with a lid ajar.
body = path("M 30 60 H 150 L 138 196 C 137 204 132 208 124 208 H 56 C 48 208 43 204 42 196 Z", fill=INK,
            extra=' opacity="0.16" transform="translate(0 6)"')
body += path("M 30 60 H 150 L 138 196 C 137 204 132 208 124 208 H 56 C 48 208 43 204 42 196 Z", fill=C["grey"][0])
body += path("M 128 66 L 118 200", stroke=C["grey"][1], sw=12, extra=' opacity="0.8"')
for x in (66, 90, 114):
    body += path(f"M {x} 84 V 184", stroke=C["grey"][2], sw=6)
body += path("M 30 60 H 150 L 138 196 C 137 204 132 208 124 208 H 56 C 48 208 43 204 42 196 Z", stroke=INK, sw=5)
body += g(rect(20, 40, 140, 20, 8, C["grey"][1], INK, 5) + rect(74, 28, 32, 14, 6, C["grey"][0], INK, 4),
          "rotate(-12 30 60)")
add("spr_trash", [("trash.svg", svg(180, 220, body))])

if __name__ == "__main__":
    emit.write(S, "/tmp/art/burgers")
