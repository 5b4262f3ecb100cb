"""The omelette rooms' art: the egg and its crack, the cooked egg, the mushrooms, the grated
cheese, and the kitchen they lie in (bowl, counter, pan on its burner, the cheese's plate).

The egg's crack is drawn where the rules put it, 31 units left of and 29 below the egg's
centre; the cooked egg, the mushrooms and the pan share the pan's centre. Run from anywhere;
see family_art.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from family_art import Family  # noqa: E402

F = Family("omelette")
SHELL = ("#FFF3DF", "#E8CFA8")
YOLK = ("#FFC21F", "#E89A0E")
WOOD = ("#D9A066", "#B37A43", "#EFC796")
PAN = ("#4A4560", "#3A3550", "#6B6585")

# ---- the egg -----------------------------------------------------------------------------
EW, EH = 110, 140
EGG = ("M 55 6 C 86 6 104 52 104 84 C 104 114 82 134 55 134 C 28 134 6 114 6 84 C 6 52 24 6 55 6 Z")
body = path(EGG, fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
body += path(EGG, fill=SHELL[1])
body += path("M 55 6 C 84 6 100 50 100 80 C 100 106 80 122 55 122 C 30 122 10 106 10 80 C 10 50 26 6 55 6 Z",
             fill=SHELL[0])
body += path(EGG, stroke=INK, sw=5)
body += ellipse(0, 0, 12, 20, WHITE, ' opacity="0.55" transform="translate(36 42) rotate(25)"')
for x, y, r in [(70, 60, 2.5), (78, 92, 2), (46, 100, 2.2)]:
    body += circle(x, y, r, SHELL[1])
F.add("spr_egg", [("egg.svg", svg(EW, EH, body))])

# The crack, centred 31 left of and 29 below the egg's centre: a zigzag across the shell with a
# drop of yolk coming through.
CW, CH = 90, 70
cx, cy = CW / 2, CH / 2
egg_cx, egg_cy = cx + 31, cy - 29   # the egg's centre in the crack's picture
zig = [(6, 16), (18, 32), (28, 14), (38, 34), (50, 12), (62, 34), (72, 18), (84, 30)]
zig = [(x + 0, y + 2) for x, y in zig]
body = path(poly(zig, close=False), stroke=INK, sw=6)
body += path("M 36 34 C 36 44 42 52 40 60 C 38 66 30 66 30 60 C 30 54 34 46 36 34 Z",
             fill=YOLK[0], stroke=INK, sw=3)
F.add("spr_egg_crack", [("egg_crack.svg", svg(CW, CH, body))], bbox=None)

# ---- the pan and what cooks in it -------------------------------------------------------
PW, PH = 520, 400          # the pan's picture; its bowl is centred at (PCX, PCY)
PCX, PCY, PR = 330, 190, 176
body = ""
# handle, out to the lower left
body += path("M 170 250 L 24 352", stroke=INK, sw=44)
body += path("M 170 250 L 24 352", stroke=PAN[2], sw=32)
body += path("M 110 292 L 30 348", stroke=WOOD[1], sw=30)
body += path("M 110 292 L 30 348", stroke=INK, sw=3, extra=' opacity="0.3"')
body += circle(42, 338, 7, INK)
body += ellipse(PCX, PCY + 10, PR + 8, PR * 0.9 + 8, INK, ' opacity="0.16"')
body += ellipse(PCX, PCY, PR, PR * 0.9, PAN[2], f' stroke="{INK}" stroke-width="6"')
body += ellipse(PCX, PCY + 4, PR - 18, PR * 0.9 - 18, PAN[1])
body += ellipse(PCX, PCY + 10, PR - 30, PR * 0.9 - 32, PAN[0])
body += ellipse(0, 0, 60, 12, WHITE, f' opacity="0.35" transform="translate({PCX - 70} {PCY - 120}) rotate(-12)"')
F.add("spr_pan", [("pan.svg", svg(PW, PH, body))], origin=(PCX, PCY), bbox=None)

# the burner under the pan: a few blue flames peeking out on both sides
body = ""
for i, x in enumerate([30, 70, 330, 370]):
    h = 34 if i % 2 == 0 else 44
    d = f"M {x} 60 C {x - 14} 50 {x - 10} {60 - h / 2} {x} {60 - h} C {x + 10} {60 - h / 2} {x + 14} 50 {x} 60 Z"
    body += path(d, fill="#6FB7FF", stroke=INK, sw=3)
    body += path(f"M {x} 56 C {x - 5} 52 {x - 4} {60 - h / 3} {x} {60 - h * 0.55} "
                 f"C {x + 4} {60 - h / 3} {x + 5} 52 {x} 56 Z", fill="#D8EEFF")
body += rect(0, 58, 400, 22, 11, "#8C879A", stroke=INK, sw=4)
F.add("spr_burner", [("burner.svg", svg(400, 84, body))], bbox=None)

# the cooked egg, a sunny fried egg with a golden edge
blob = []
for i in range(48):
    a = 2 * math.pi * i / 48
    r = 96 + 9 * math.sin(3 * a) + 6 * math.sin(5 * a + 1)
    blob.append((130 + r * math.cos(a), 110 + r * 0.82 * math.sin(a)))
body = path(poly(blob), fill="#F2B652", stroke=INK, sw=5)
inner = [(130 + (x - 130) * 0.9, 108 + (y - 110) * 0.9) for x, y in blob]
body += path(poly(inner), fill="#FFFBF0")
body += circle(124, 104, 40, YOLK[1], stroke=INK, sw=5)
body += circle(120, 99, 34, YOLK[0])
body += ellipse(0, 0, 12, 7, WHITE, ' opacity="0.6" transform="translate(108 86) rotate(-30)"')
for x, y in [(70, 140), (190, 70), (180, 150), (80, 70)]:
    body += path(f"M {x} {y} l 8 -6 M {x + 4} {y + 6} l 8 -4", stroke="#3DBE6C", sw=4)
F.add("spr_egg_open", [("egg_open.svg", svg(260, 220, body))])


def mushroom_slice(cx, cy, rot, s=1.0):
    d = ("M -30 -2 C -30 -26 -14 -36 0 -36 C 14 -36 30 -26 30 -2 C 30 4 22 6 12 4 "
         "L 10 26 C 10 32 -10 32 -10 26 L -12 4 C -22 6 -30 4 -30 -2 Z")
    out = path(d, fill="#EAD2B0", stroke=INK, sw=4 / s)
    out += path("M -24 -6 C -22 -24 22 -24 24 -6", stroke="#B98A5E", sw=6 / s)
    out += path("M -4 8 V 22 M 4 8 V 22", stroke="#CDAE88", sw=3 / s)
    return g(out, f"translate({f(cx)} {f(cy)}) rotate({f(rot)}) scale({f(s)})")


# slices of mushroom round the pan's edge, leaving its middle to the egg
body = ""
for i, a in enumerate([200, 250, 300, 345, 30, 75, 120, 160]):
    r = math.radians(a)
    body += mushroom_slice(190 + 140 * math.cos(r), 150 + 112 * math.sin(r), a + 90, 0.85 if i % 2 else 1)
F.add("spr_mushrooms", [("mushrooms.svg", svg(380, 300, body))], bbox=None)

# ---- the cheese ---------------------------------------------------------------------------
body = ellipse(80, 84, 72, 14, INK, ' opacity="0.16"')
shreds = [(20, 76, -20), (34, 64, 30), (50, 72, -10), (64, 56, 40), (80, 66, -30), (96, 52, 15), (108, 70, -40),
          (126, 74, 20), (44, 50, -35), (74, 40, 10), (100, 34, -20), (58, 30, 30), (86, 22, -5), (120, 54, 35),
          (30, 52, 50), (140, 76, -15), (66, 78, 5), (92, 80, -25)]
for x, y, a in shreds:
    body += g(rect(-16, -5, 32, 10, 5, C["yellow"][0], stroke=INK, sw=3.5) +
              path("M -10 -1 H 8", stroke=C["yellow"][2], sw=2.5), f"translate({x} {y}) rotate({a})")
F.add("spr_grated_cheese", [("grated_cheese.svg", svg(160, 100, body))])

# ---- the kitchen --------------------------------------------------------------------------
# The mixing bowl whose rim the egg is cracked on; the rim's top is 70 below the centre.
body = ellipse(120, 150, 118, 16, INK, ' opacity="0.16"')
body += path("M 8 30 C 8 110 50 146 120 146 C 190 146 232 110 232 30 Z", fill=C["teal"][1], stroke=INK, sw=6)
body += path("M 22 42 C 30 104 64 128 120 130 C 176 128 210 104 218 42 Z", fill=C["teal"][0])
body += ellipse(120, 30, 114, 18, C["teal"][2], f' stroke="{INK}" stroke-width="6"')
body += ellipse(120, 32, 96, 10, "#7FCFC4")
body += ellipse(0, 0, 22, 8, WHITE, ' opacity="0.5" transform="translate(58 74) rotate(-55)"')
F.add("spr_mixing_bowl", [("mixing_bowl.svg", svg(240, 166, body))], bbox=None)

# the counter the bowl and the egg stand on
body = rect(-20, 0, 840, 70, 14, WOOD[1], stroke=INK, sw=6)
body += rect(-20, 0, 840, 50, 14, WOOD[0])
body += rect(-20, 0, 840, 70, 14, stroke=INK, sw=6)
body += rect(0, 70, 800, 12, 0, INK, extra=' opacity="0.16"')
for x in (80, 210, 360, 480, 640):
    body += path(f"M {x} 16 C {x + 20} 12 {x + 40} 20 {x + 60} 16", stroke=WOOD[2], sw=4)
F.add("spr_counter", [("counter.svg", svg(800, 82, body))], origin=(0, 0), bbox=None)

# the little plate the cheese waits on
body = ellipse(100, 40, 96, 22, INK, ' opacity="0.16" transform="translate(0 5)"')
body += ellipse(100, 36, 96, 24, "#FFFDF7", f' stroke="{INK}" stroke-width="5"')
body += ellipse(100, 34, 64, 13, "#EDE3D1")
F.add("spr_cheese_plate", [("cheese_plate.svg", svg(200, 70, body))], bbox=None)

# the kitchen wall: a window with its curtains, and a rail of utensils
body = rect(24, 30, 232, 190, 14, INK, extra=' opacity="0.16" transform="translate(0 6)"')
body += rect(24, 24, 232, 190, 14, "#DCEBFA", stroke=INK, sw=6)
body += circle(190, 80, 26, C["gold"][0], stroke=INK, sw=4)
body += path("M 30 170 C 80 140 140 150 250 166 V 208 H 30 Z", fill=C["green"][2])
body += path("M 140 24 V 214 M 24 119 H 256", stroke=INK, sw=6)
body += rect(14, 208, 252, 20, 8, WOOD[0], stroke=INK, sw=5)
for x0, sgn in ((8, 1), (272, -1)):
    d = (f"M {x0} 8 H {x0 + sgn * 70} C {x0 + sgn * 50} 80 {x0 + sgn * 40} 150 {x0 + sgn * 56} 214 "
         f"H {x0} Z")
    body += path(d, fill=C["red"][2], stroke=INK, sw=5)
    body += path(f"M {x0 + sgn * 22} 20 C {x0 + sgn * 18} 90 {x0 + sgn * 14} 150 {x0 + sgn * 20} 204", stroke=C["red"][0],
                 sw=5)
body += rect(0, 0, 280, 16, 8, C["clay"][1], stroke=INK, sw=5)
F.add("spr_kitchen_window", [("kitchen_window.svg", svg(280, 236, body))], bbox=None)

body = rect(10, 20, 240, 14, 7, C["grey"][0], stroke=INK, sw=5)
# a spatula, a ladle and a whisk hanging from hooks
body += path("M 60 34 V 130", stroke=INK, sw=10) + path("M 60 34 V 130", stroke=C["clay"][0], sw=5)
body += rect(38, 128, 44, 60, 8, C["grey"][0], stroke=INK, sw=5)
body += path("M 50 142 V 176 M 60 142 V 176 M 70 142 V 176", stroke=INK, sw=3)
body += path("M 130 34 V 150", stroke=INK, sw=10) + path("M 130 34 V 150", stroke=C["grey"][0], sw=5)
body += path("M 104 150 C 104 186 156 186 156 150 Z", fill=C["grey"][0], stroke=INK, sw=5)
body += path("M 200 34 V 110", stroke=INK, sw=10) + path("M 200 34 V 110", stroke=C["clay"][0], sw=5)
for dx in (-16, -6, 6, 16):
    body += path(f"M 200 108 C {200 + dx * 2} 140 {200 + dx * 1.5} 180 200 186", stroke=INK, sw=3)
for x in (60, 130, 200):
    body += circle(x, 27, 6, C["grey"][1], stroke=INK, sw=3)
F.add("spr_utensils", [("utensils.svg", svg(260, 200, body))], bbox=None)

if __name__ == "__main__":
    F.build()
