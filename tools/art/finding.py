"""The finding and matching rooms' art, but for the difference pictures (differences.py):
the hidden-object scenes, the sliding window that hides them, the three choices, the treasure
and the black square; the dishes of the world and the flags of their places; the four balls
and their goals. Run from anywhere; see family_art.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from family_art import Family  # noqa: E402

F = Family("finding")
SKY, SAND, SEA, GRASS = "#DCEBFA", "#F6DDA8", "#7FC4F5", "#AEEBC4"
BALL_ORANGE = ("#F28A2E", "#C9651A")


def ring(cx, cy, r):
    return (f"M {f(cx - r)} {f(cy)} A {f(r)} {f(r)} 0 1 0 {f(cx + r)} {f(cy)} "
            f"A {f(r)} {f(r)} 0 1 0 {f(cx - r)} {f(cy)} Z")


# ---- balls, drawn at any size ---------------------------------------------------------------
def beach_ball(cx, cy, r, sw=5):
    out = circle(cx, cy + r * 0.08, r, INK, extra=' opacity="0.16"')
    out += circle(cx, cy, r, WHITE)
    cols = [C["red"][0], C["yellow"][0], C["blue"][0]]
    for i in range(3):
        a0 = math.radians(-90 + i * 120)
        a1 = math.radians(-90 + i * 120 + 60)
        out += path(f"M {f(cx)} {f(cy)} L {f(cx + r * math.cos(a0))} {f(cy + r * math.sin(a0))} "
                    f"A {f(r)} {f(r)} 0 0 1 {f(cx + r * math.cos(a1))} {f(cy + r * math.sin(a1))} Z", fill=cols[i])
    out += circle(cx, cy, r * 0.16, WHITE, stroke=INK, sw=sw * 0.6)
    out += circle(cx, cy, r, stroke=INK, sw=sw)
    out += ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.28, r * 0.14, WHITE, ' opacity="0.5"')
    return out


def basket_ball(cx, cy, r, sw=5):
    out = circle(cx, cy + r * 0.08, r, INK, extra=' opacity="0.16"')
    out += circle(cx, cy, r, BALL_ORANGE[1])
    out += circle(cx - r * 0.05, cy - r * 0.06, r * 0.92, BALL_ORANGE[0])
    s = sw * 0.8
    out += path(f"M {f(cx - r)} {f(cy)} H {f(cx + r)} M {f(cx)} {f(cy - r)} V {f(cy + r)}", stroke=INK, sw=s)
    out += path(f"M {f(cx - r * 0.7)} {f(cy - r * 0.72)} C {f(cx - r * 0.3)} {f(cy - r * 0.3)} {f(cx - r * 0.3)} "
                f"{f(cy + r * 0.3)} {f(cx - r * 0.7)} {f(cy + r * 0.72)}", stroke=INK, sw=s)
    out += path(f"M {f(cx + r * 0.7)} {f(cy - r * 0.72)} C {f(cx + r * 0.3)} {f(cy - r * 0.3)} {f(cx + r * 0.3)} "
                f"{f(cy + r * 0.3)} {f(cx + r * 0.7)} {f(cy + r * 0.72)}", stroke=INK, sw=s)
    out += circle(cx, cy, r, stroke=INK, sw=sw)
    out += ellipse(cx - r * 0.42, cy - r * 0.5, r * 0.22, r * 0.1, WHITE, ' opacity="0.45"')
    return out


def soccer_ball(cx, cy, r, sw=5):
    out = circle(cx, cy + r * 0.08, r, INK, extra=' opacity="0.16"')
    out += circle(cx, cy, r, WHITE)
    out += path(poly([(cx + r * 0.36 * math.cos(math.radians(-90 + i * 72)),
                       cy + r * 0.36 * math.sin(math.radians(-90 + i * 72))) for i in range(5)]), fill=INK)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        px, py = cx + r * 0.36 * math.cos(a), cy + r * 0.36 * math.sin(a)
        qx, qy = cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a)
        out += path(f"M {f(px)} {f(py)} L {f(qx)} {f(qy)}", stroke=INK, sw=sw * 0.7)
        b = math.radians(-90 + i * 72 + 36)
        out += path(poly([(cx + r * 0.98 * math.cos(b + d), cy + r * 0.98 * math.sin(b + d))
                          for d in (-0.32, 0, 0.32)] + [(cx + r * 0.8 * math.cos(b), cy + r * 0.8 * math.sin(b))]),
                    fill=INK)
    out += circle(cx, cy, r, stroke=INK, sw=sw)
    out += ellipse(cx - r * 0.45, cy - r * 0.5, r * 0.2, r * 0.1, WHITE, ' opacity="0.6"')
    return out


def puck(cx, cy, r, sw=5):
    out = ellipse(cx, cy + r * 0.45, r, r * 0.5, INK, ' opacity="0.16"')
    out += path(f"M {f(cx - r)} {f(cy - r * 0.12)} V {f(cy + r * 0.25)} A {f(r)} {f(r * 0.45)} 0 0 0 {f(cx + r)} "
                f"{f(cy + r * 0.25)} V {f(cy - r * 0.12)} Z", fill="#3A3550", stroke=INK, sw=sw)
    out += ellipse(cx, cy - r * 0.12, r, r * 0.45, "#5A5570", f' stroke="{INK}" stroke-width="{f(sw)}"')
    out += ellipse(cx - r * 0.3, cy - r * 0.22, r * 0.3, r * 0.09, WHITE, ' opacity="0.35"')
    out += path(f"M {f(cx - r * 0.98)} {f(cy + r * 0.08)} A {f(r)} {f(r * 0.45)} 0 0 0 {f(cx + r * 0.98)} "
                f"{f(cy + r * 0.08)}", stroke=C["red"][0], sw=sw * 0.8)
    return out


def american_football(cx, cy, r, sw=5):
    out = ellipse(cx, cy + r * 0.1, r, r * 0.62, INK, ' opacity="0.16"')
    out += g(ellipse(0, 0, r, r * 0.6, "#8B4A26", f' stroke="{INK}" stroke-width="{f(sw)}"') +
             ellipse(-r * 0.1, -r * 0.12, r * 0.8, r * 0.4, "#A65B30") +
             path(f"M {f(-r * 0.78)} {f(-r * 0.2)} A {f(r * 0.4)} {f(r * 0.4)} 0 0 1 {f(-r * 0.78)} {f(r * 0.2)} "
                  f"M {f(r * 0.78)} {f(-r * 0.2)} A {f(r * 0.4)} {f(r * 0.4)} 0 0 0 {f(r * 0.78)} {f(r * 0.2)}",
                  stroke=WHITE, sw=sw * 0.8) +
             path(f"M {f(-r * 0.36)} 0 H {f(r * 0.36)}", stroke=WHITE, sw=sw * 0.9) +
             "".join(path(f"M {f(x)} {f(-r * 0.1)} V {f(r * 0.1)}", stroke=WHITE, sw=sw * 0.8)
                     for x in (-r * 0.24, -r * 0.08, r * 0.08, r * 0.24)) +
             ellipse(0, 0, r, r * 0.6, "none", f' stroke="{INK}" stroke-width="{f(sw)}"'),
             f"translate({f(cx)} {f(cy)}) rotate(-25)")
    return out


def umbrella_pic(cx, cy, r, sw=5):
    out = path(f"M {f(cx)} {f(cy - r * 0.2)} V {f(cy + r * 0.85)} q 0 {f(r * 0.2)} {f(-r * 0.2)} {f(r * 0.2)}",
               stroke=INK, sw=sw * 1.6)
    out += path(f"M {f(cx)} {f(cy - r * 0.2)} V {f(cy + r * 0.85)} q 0 {f(r * 0.2)} {f(-r * 0.2)} {f(r * 0.2)}",
                stroke=C["grey"][1], sw=sw * 0.6)
    scallops = " ".join(f"Q {f(cx - r + (i + 0.5) * r / 2)} {f(cy - r * 0.02)} {f(cx - r + (i + 1) * r / 2)} {f(cy + r * 0.12)}"
                        for i in range(4))
    canopy = (f"M {f(cx - r)} {f(cy + r * 0.12)} C {f(cx - r)} {f(cy - r * 0.9)} {f(cx + r)} {f(cy - r * 0.9)} "
              f"{f(cx + r)} {f(cy + r * 0.12)} " + scallops.replace(f"M", "") + " Z")
    # rebuild the scallops from right to left along the bottom edge
    bottom = " ".join(f"Q {f(cx + r - (i + 0.5) * r / 2)} {f(cy - r * 0.02)} {f(cx + r - (i + 1) * r / 2)} {f(cy + r * 0.12)}"
                      for i in range(4))
    canopy = (f"M {f(cx - r)} {f(cy + r * 0.12)} C {f(cx - r)} {f(cy - r * 0.9)} {f(cx + r)} {f(cy - r * 0.9)} "
              f"{f(cx + r)} {f(cy + r * 0.12)} {bottom} Z")
    out += path(canopy, fill=C["purple"][0], stroke=INK, sw=sw)
    out += path(f"M {f(cx)} {f(cy - r * 0.56)} C {f(cx - r * 0.3)} {f(cy - r * 0.4)} {f(cx - r * 0.4)} {f(cy - r * 0.1)} "
                f"{f(cx - r * 0.5)} {f(cy + r * 0.1)} M {f(cx)} {f(cy - r * 0.56)} C {f(cx + r * 0.3)} {f(cy - r * 0.4)} "
                f"{f(cx + r * 0.4)} {f(cy - r * 0.1)} {f(cx + r * 0.5)} {f(cy + r * 0.1)}", stroke=C["purple"][2], sw=sw * 0.8)
    out += circle(cx, cy - r * 0.6, r * 0.07, C["gold"][0], stroke=INK, sw=sw * 0.6)
    return out


# ---- the choices: one picture on a card each ---------------------------------------------
def card(inner):
    out = rect(10, 16, 200, 190, 36, INK, extra=' opacity="0.16"')
    out += rect(10, 10, 200, 190, 36, "#FFFDF7", stroke=INK, sw=6)
    return out + inner


F.add("spr_choice_beachball", [("choice_beachball.svg", svg(220, 210, card(beach_ball(110, 105, 66))))],
      bbox=(7, 7, 213, 203))
F.add("spr_choice_basketball", [("choice_basketball.svg", svg(220, 210, card(basket_ball(110, 105, 66))))],
      bbox=(7, 7, 213, 203))
F.add("spr_choice_umbrella", [("choice_umbrella.svg", svg(220, 210, card(umbrella_pic(112, 100, 70))))],
      bbox=(7, 7, 213, 203))

# ---- the sliding window ------------------------------------------------------------------
# The slider is its window: a gold frame with the sheet's edge round it and a grip either side.
# The rest of the dark sheet, which covers the picture wherever the window stands, is drawn by
# the slider's rule in the sheet's colour (SHEET), so no picture wider than the screen is needed.
SHEET = "#3A3550"
RW, RH, WIN = 400, 800, 210
wx0, wx1 = RW / 2 - WIN / 2, RW / 2 + WIN / 2
sheet = (f"M 0 0 H {RW} V {RH} H 0 Z M {f(wx0 + 30)} 24 H {f(wx1 - 30)} Q {f(wx1)} 24 {f(wx1)} 54 "
         f"V {RH - 54} Q {f(wx1)} {RH - 24} {f(wx1 - 30)} {RH - 24} H {f(wx0 + 30)} Q {f(wx0)} {RH - 24} {f(wx0)} {RH - 54} "
         f"V 54 Q {f(wx0)} 24 {f(wx0 + 30)} 24 Z")
body = path(sheet, fill=SHEET, extra=' fill-rule="evenodd"')
body += rect(wx0, 24, WIN, RH - 48, 30, stroke=C["gold"][0], sw=10)
body += rect(wx0 - 5, 19, WIN + 10, RH - 38, 34, stroke=INK, sw=4)
body += rect(wx0 + 5, 29, WIN - 10, RH - 58, 26, stroke=INK, sw=3)
# grips: arrows either side of the window say it slides sideways
for sgn in (-1, 1):
    x = RW / 2 + sgn * (WIN / 2 + 46)
    body += sticker(f"M {f(x - sgn * 14)} {RH / 2 - 26} L {f(x + sgn * 12)} {RH / 2} L {f(x - sgn * 14)} {RH / 2 + 26}",
                    colour=C["gold"][0], w=10, ink_w=18)
F.add("spr_reveal", [("reveal.svg", svg(RW, RH, body))], bbox=(0, 0, RW, RH))


# ---- the scenes under the window (720 x 780) -----------------------------------------------
SW, SH = 720, 780


def scene_frame(body):
    out = rect(0, 0, SW, SH, 24, SKY) + body
    out += path(f"M -10 -10 H {SW + 10} V {SH + 10} H -10 Z M 24 0 H {SW - 24} Q {SW} 0 {SW} 24 V {SH - 24} "
                f"Q {SW} {SH} {SW - 24} {SH} H 24 Q 0 {SH} 0 {SH - 24} V 24 Q 0 0 24 0 Z", fill=BG,
                extra=' fill-rule="evenodd"')
    return out + rect(3, 3, SW - 6, SH - 6, 22, stroke=INK, sw=6)


def palm(x, y):
    out = path(f"M {x} {y} C {x + 10} {y - 80} {x + 30} {y - 160} {x + 20} {y - 240}", stroke=INK, sw=22)
    out += path(f"M {x} {y} C {x + 10} {y - 80} {x + 30} {y - 160} {x + 20} {y - 240}", stroke=C["clay"][0], sw=14)
    for a in (-160, -120, -60, -20, 200):
        r = math.radians(a)
        ex, ey = x + 20 + 110 * math.cos(r), y - 240 + 70 * math.sin(r) + 30
        out += path(f"M {x + 20} {y - 240} Q {f((x + 20 + ex) / 2)} {f(y - 290)} {f(ex)} {f(ey)} "
                    f"Q {f((x + 20 + ex) / 2)} {f(y - 255)} {x + 20} {y - 240} Z", fill=C["green"][0], stroke=INK, sw=4)
    return out


def beach(extra_left=""):
    out = path(f"M 0 300 H {SW} V {SH} H 0 Z", fill=SEA)
    for y in (340, 390):
        out += path(f"M 60 {y} q 20 -10 40 0 t 40 0 M 420 {y + 20} q 20 -10 40 0 t 40 0", stroke=WHITE, sw=4,
                    extra=' opacity="0.7"')
    out += path(f"M 0 450 C 200 420 500 420 {SW} 460 V {SH} H 0 Z", fill=SAND, stroke=INK, sw=4)
    out += circle(600, 110, 50, C["gold"][0], stroke=INK, sw=5)
    out += extra_left
    return out


def bucket(x, y):
    out = path(f"M {x - 30} {y - 40} L {x + 30} {y - 40} L {x + 22} {y + 20} L {x - 22} {y + 20} Z",
               fill=C["teal"][0], stroke=INK, sw=4)
    out += path(f"M {x - 28} {y - 40} C {x - 28} {y - 80} {x + 28} {y - 80} {x + 28} {y - 40}", stroke=INK, sw=4)
    return out


def starfish(x, y, r=26):
    return path(poly(star_pts(x, y, r, r * 0.45, 5)), fill=C["orange"][0], stroke=INK, sw=4)


# HiddenObject: a beach ball lies on the sand among the beach things.
body = beach(palm(90, 560))
body += bucket(230, 640)
body += beach_ball(420, 610, 62)
body += starfish(560, 700)
body += path("M 300 720 q 10 -8 20 0 M 520 560 q 10 -8 20 0", stroke=C["clay"][1], sw=4)
F.add("spr_hidden_scene", [("hidden_scene.svg", svg(SW, SH, scene_frame(body)))], origin=(0, 0), bbox=None)

# The treasure at the picture's far right edge, found only with the window slid right over.
body = path("M 12 40 H 108 V 96 H 12 Z", fill=C["clay"][0], stroke=INK, sw=5)
body += path("M 12 40 C 12 4 108 4 108 40 Z", fill=C["clay"][1], stroke=INK, sw=5)
body += path("M 40 12 V 96 M 80 12 V 96", stroke=C["gold"][1], sw=8)
body += rect(50, 34, 20, 22, 4, C["gold"][0], stroke=INK, sw=4)
for x, y in [(20, 24), (98, 20), (60, 2)]:
    body += path(poly(star_pts(x, y, 10, 3.5, 4)), fill="#FFF6B0", stroke=INK, sw=2.5)
F.add("spr_treasure", [("treasure.svg", svg(120, 104, body))])

# HiddenObject2: a garden; the ball waits half hidden behind the black square.
body = path(f"M 0 420 C 200 390 520 390 {SW} 430 V {SH} H 0 Z", fill=GRASS, stroke=INK, sw=4)
body += circle(120, 110, 46, C["gold"][0], stroke=INK, sw=5)
body += rect(520, 180, 140, 300, 8, C["clay"][2], stroke=INK, sw=5)  # a shed
body += path("M 500 190 L 590 120 L 680 190 Z", fill=C["red"][0], stroke=INK, sw=5)
body += rect(560, 330, 60, 150, 6, C["clay"][1], stroke=INK, sw=4)
for x in (40, 90, 140, 190, 240):
    body += path(f"M {x} 520 V 450 L {x + 12} 436 L {x + 24} 450 V 520 Z", fill=WHITE, stroke=INK, sw=4)
body += rect(30, 466, 244, 12, 4, WHITE, stroke=INK, sw=4)
body += basket_ball(400, 640, 62)
body += path("M 100 700 q 6 -20 12 0 q 6 -20 12 0 M 600 660 q 6 -20 12 0 q 6 -20 12 0", stroke=C["green"][1], sw=4)
F.add("spr_hidden_scene2", [("hidden_scene2.svg", svg(SW, SH, scene_frame(body)))], origin=(0, 0), bbox=None)

# HiddenObject3: a beach again, where a beach ball would be expected; behind the black square
# lies a basketball.
body = beach(palm(560, 600))
body += bucket(620, 640)
body += basket_ball(380, 630, 62)
body += starfish(240, 720, 22)
F.add("spr_hidden_scene3", [("hidden_scene3.svg", svg(SW, SH, scene_frame(body)))], origin=(0, 0), bbox=None)

# The black square over the ball; it leaves one edge of the ball showing.
body = rect(4, 10, 132, 132, 10, INK, extra=' opacity="0.3"')
body += rect(4, 4, 132, 132, 10, "#1E1A30", stroke=INK, sw=4)
F.add("spr_black_square", [("black_square.svg", svg(140, 146, body))], bbox=(2, 2, 138, 138))

# ---- world foods --------------------------------------------------------------------------
DW, DH = 190, 150


def plate(cx=95, cy=84, rx=88, ry=52):
    return (ellipse(cx, cy + 6, rx + 2, ry + 2, INK, ' opacity="0.16"') +
            ellipse(cx, cy, rx, ry, "#FFFDF7", f' stroke="{INK}" stroke-width="5"') +
            ellipse(cx, cy, rx * 0.72, ry * 0.66, "#F1EADF"))


def maki(x, y):
    return (ellipse(x, y + 8, 22, 14, "#2E4F3A", f' stroke="{INK}" stroke-width="4"') +
            path(f"M {x - 22} {y + 8} V {y - 4} H {x + 22} V {y + 8}", fill="#2E4F3A", stroke=INK, sw=4) +
            ellipse(x, y - 4, 22, 12, WHITE, f' stroke="{INK}" stroke-width="4"') +
            ellipse(x, y - 4, 9, 5, C["orange"][0]))


def nigiri(x, y):
    return (path(f"M {x - 32} {y + 6} C {x - 34} {y - 14} {x + 34} {y - 14} {x + 32} {y + 6} C {x + 30} {y + 16} {x - 30} {y + 16} {x - 32} {y + 6} Z",
                 fill=WHITE, stroke=INK, sw=4) +
            path(f"M {x - 36} {y - 4} C {x - 30} {y - 22} {x + 30} {y - 22} {x + 36} {y - 4} C {x + 20} {y + 2} {x - 20} {y + 2} {x - 36} {y - 4} Z",
                 fill="#FF8A6A", stroke=INK, sw=4) +
            path(f"M {x - 16} {y - 12} l 6 8 M {x} {y - 14} l 6 8 M {x + 16} {y - 12} l 6 8", stroke=WHITE, sw=3))


body = plate() + maki(50, 78) + maki(96, 90) + nigiri(136, 66)
F.add("spr_dish_sushi", [("dish_sushi.svg", svg(DW, DH, body))])


def taco(x, y, rot):
    shell = f"M -46 10 C -46 -44 46 -44 46 10 Z"
    inner = (path("M -38 0 C -30 -30 30 -30 38 0", stroke="#3DBE6C", sw=12) +
             path("M -30 -4 q 10 -10 20 0 q 10 -10 20 0", stroke=C["red"][0], sw=7) +
             path("M -36 6 C -36 -28 36 -28 36 6", stroke=C["yellow"][0], sw=5))
    return g(path(shell, fill="#F2C14E", stroke=INK, sw=5) + g(inner, "translate(0 -12)") +
             path("M -34 6 C -34 -26 34 -26 34 6", stroke="#D99A2B", sw=3), f"translate({x} {y}) rotate({rot})")


body = plate() + taco(62, 96, -8) + taco(126, 90, 8)
F.add("spr_dish_tacos", [("dish_tacos.svg", svg(DW, DH, body))])

body = ellipse(95, 84, 86, 56, INK, ' opacity="0.16" transform="translate(0 6)"')
body += ellipse(95, 80, 84, 54, "#E8A24A", f' stroke="{INK}" stroke-width="5"')
body += ellipse(95, 80, 70, 43, "#E8503F")
body += ellipse(95, 78, 64, 38, "#FFE08A")
for x, y in [(70, 70), (112, 64), (96, 96), (134, 86), (58, 92)]:
    body += ellipse(x, y, 11, 7, C["red"][0], f' stroke="{INK}" stroke-width="3"')
for x, y in [(88, 60), (120, 100), (70, 100)]:
    body += path(f"M {x} {y} l 8 -4", stroke="#3DBE6C", sw=5)
body += path("M 95 80 L 95 26 M 95 80 L 168 66 M 95 80 L 40 118", stroke="#D98A3A", sw=3)
F.add("spr_dish_pizza", [("dish_pizza.svg", svg(DW, DH, body))])

# greek salad in a bowl: tomato, cucumber, feta, olives
body = ellipse(95, 128, 80, 12, INK, ' opacity="0.16"')
body += path("M 14 70 C 14 120 50 134 95 134 C 140 134 176 120 176 70 Z", fill=C["blue"][0], stroke=INK, sw=5)
body += path("M 30 78 C 40 114 60 122 95 122 C 130 122 150 114 160 78", stroke=WHITE, sw=4, extra=' stroke-dasharray="10 8"')
body += ellipse(95, 70, 82, 22, "#6CC46A", f' stroke="{INK}" stroke-width="4"')
for x, y in [(56, 58), (122, 54)]:
    body += circle(x, y, 15, C["red"][0], stroke=INK, sw=4)
body += rect(80, 40, 26, 22, 3, WHITE, stroke=INK, sw=4)
body += rect(132, 62, 20, 16, 3, WHITE, stroke=INK, sw=3)
for x, y in [(98, 68), (38, 70), (150, 48)]:
    body += circle(x, y, 8, "#3A3550", stroke=INK, sw=3)
for x, y in [(70, 72), (118, 76)]:
    body += circle(x, y, 10, "#B8E07A", stroke=INK, sw=3)
F.add("spr_dish_greek_salad", [("dish_greek_salad.svg", svg(DW, DH, body))])

# poutine: fries, gravy and curds in a paper boat
body = ellipse(95, 130, 78, 10, INK, ' opacity="0.16"')
fries = ""
for i, x in enumerate(range(40, 156, 14)):
    h = 50 + (i * 17) % 24
    fries += rect(x - 6, 86 - h, 12, h + 20, 3, C["yellow"][0], stroke=INK, sw=3, extra=f' transform="rotate({(i % 3 - 1) * 8} {x} 86)"')
body += fries
body += path("M 34 70 C 50 56 70 80 95 64 C 120 50 140 78 158 66 C 162 84 150 92 95 92 C 46 92 30 86 34 70 Z",
             fill="#8B5A2B", stroke=INK, sw=4)
for x, y in [(60, 70), (100, 62), (132, 72), (80, 80)]:
    body += rect(x - 9, y - 8, 18, 15, 6, "#FFF6E0", stroke=INK, sw=3)
body += path("M 20 84 H 170 L 152 134 H 38 Z", fill=C["red"][0], stroke=INK, sw=5)
body += path("M 30 96 H 160", stroke=WHITE, sw=5)
F.add("spr_dish_poutine", [("dish_poutine.svg", svg(DW, DH, body))])

# tandoori chicken: red-orange drumsticks with lemon and onion rings
body = plate()


def drumstick(x, y, rot):
    return g(path("M -34 -14 C -56 -14 -56 18 -34 18 C -14 20 6 10 16 4 L 30 8 C 38 12 44 4 40 -2 C 44 -8 38 -16 30 -10 "
                  "L 16 -6 C 6 -14 -14 -20 -34 -14 Z", fill="#D9462A", stroke=INK, sw=4) +
             path("M -40 -4 q 8 -6 16 0 M -24 6 q 8 -6 16 0", stroke="#8E2A16", sw=3), f"translate({x} {y}) rotate({rot})")


body += drumstick(74, 70, 10) + drumstick(106, 100, -15)
body += path("M 132 54 A 20 20 0 0 1 164 78 Z", fill=C["yellow"][2], stroke=INK, sw=4)
body += circle(50, 106, 12, stroke="#C9A2E6", sw=5) + circle(150, 104, 10, stroke="#C9A2E6", sw=5)
F.add("spr_dish_tandoori", [("dish_tandoori.svg", svg(DW, DH, body))])


# The places along the top: a flag on a little stand above a placemat.
def flag_card(body):
    out = rect(10, 16, 150, 100, 12, INK, extra=' opacity="0.16"')
    out += body
    out += rect(10, 10, 150, 100, 12, stroke=INK, sw=6)
    return out


def tricolour(c1, c2, c3):
    return (path("M 22 10 H 60 V 110 H 22 Q 10 110 10 98 V 22 Q 10 10 22 10 Z", fill=c1) +
            rect(60, 10, 50, 100, 0, c2) +
            path("M 110 10 H 148 Q 160 10 160 22 V 98 Q 160 110 148 110 H 110 Z", fill=c3))


def mexican_emblem():
    """The eagle on its cactus in a half wreath, filling the white band: the shape, not the colours,
    tells this flag from Italy's."""
    out = path("M 67 62 Q 68 84 85 87 Q 102 84 103 62", stroke="#1F8A4C", sw=4)
    for x, y, a in [(68, 70, -60), (72, 79, -35), (98, 79, 35), (102, 70, 60)]:
        out += ellipse(0, 0, 5, 2.6, "#1F8A4C", f' transform="translate({x} {y}) rotate({a})"')
    out += ellipse(85, 77, 9, 4.5, "#3DBE6C", f' stroke="{INK}" stroke-width="2"')
    out += path("M 66 50 Q 74 34 85 46 Q 96 34 104 50 Q 96 49 91 55 L 85 72 L 79 55 Q 74 49 66 50 Z",
                fill=C["clay"][1], stroke=INK, sw=2.5)
    out += circle(85, 44, 5, C["clay"][1], stroke=INK, sw=2.5)
    return out


flags = {
    "japan": rect(10, 10, 150, 100, 12, WHITE) + circle(85, 60, 30, "#D7263D"),
    "mexico": tricolour("#1F8A4C", WHITE, "#D7263D") + mexican_emblem(),
    "italy": tricolour("#1F8A4C", WHITE, "#D7263D"),
    "greece": "".join(rect(10, 10 + i * 100 / 9, 150, 100 / 9 + 0.5, 0, "#1F5FB0" if i % 2 == 0 else WHITE)
                      for i in range(9)) + rect(10, 10, 56, 56, 0, "#1F5FB0") +
              rect(10, 32, 56, 12, 0, WHITE) + rect(32, 10, 12, 56, 0, WHITE),
    "canada": tricolour("#D7263D", WHITE, "#D7263D") +
              path("M 85 28 L 92 44 L 104 40 L 98 58 L 108 62 L 94 72 L 96 84 L 87 80 L 87 94 L 83 94 L 83 80 "
                   "L 74 84 L 76 72 L 62 62 L 72 58 L 66 40 L 78 44 Z", fill="#D7263D"),
    "india": rect(10, 10, 150, 100, 12, WHITE) +
             path("M 22 10 H 148 Q 160 10 160 22 V 43 H 10 V 22 Q 10 10 22 10 Z", fill="#FF9933") +
             path("M 10 77 H 160 V 98 Q 160 110 148 110 H 22 Q 10 110 10 98 Z", fill="#138808") +
             circle(85, 60, 13, stroke="#1F3C88", sw=3) + circle(85, 60, 3, "#1F3C88"),
}
for name, body in flags.items():
    # the italian and mexican flags share colours: Mexico's carries its emblem
    F.add(f"spr_flag_{name}", [(f"flag_{name}.svg", svg(170, 122, flag_card(body)))], bbox=None)

body = ellipse(100, 40, 96, 30, INK, ' opacity="0.12" transform="translate(0 4)"')
body += ellipse(100, 36, 96, 30, "#FFFDF7", f' stroke="{INK}" stroke-width="4" stroke-dasharray="12 9"')
F.add("spr_place", [("place.svg", svg(200, 76, body))], bbox=None)

# ---- Associations: the balls (300 across, scaled down in the room) and their goals ---------
F.add("spr_ball_basketball", [("ball_basketball.svg", svg(300, 300, basket_ball(150, 146, 138, sw=10)))],
      bbox=(7, 3, 293, 289))
F.add("spr_ball_soccer", [("ball_soccer.svg", svg(300, 300, soccer_ball(150, 146, 138, sw=10)))],
      bbox=(7, 3, 293, 289))
F.add("spr_ball_hockey", [("ball_hockey.svg", svg(300, 300, puck(150, 140, 138, sw=10)))])
F.add("spr_ball_football", [("ball_football.svg", svg(300, 300, american_football(150, 146, 138, sw=10)))])

# basketball hoop: board, rim, net; the ball drops in at the net
body = rect(20, 10, 160, 100, 10, WHITE, stroke=INK, sw=6)
body += rect(70, 50, 60, 44, 4, stroke=C["red"][0], sw=5)
body += path("M 62 120 L 74 170 H 126 L 138 120", stroke=INK, sw=4)
body += path("M 62 120 L 100 170 L 138 120 M 76 120 L 116 170 M 124 120 L 84 170", stroke=INK, sw=3, extra=' opacity="0.7"')
body += rect(54, 110, 92, 12, 6, C["orange"][0], stroke=INK, sw=4)
F.add("spr_goal_basketball", [("goal_basketball.svg", svg(200, 180, body))])

# soccer goal: white posts and a net
body = path("M 20 140 V 20 H 220 V 140", stroke=INK, sw=16) + path("M 20 140 V 20 H 220 V 140", stroke=WHITE, sw=8)
for x in range(40, 220, 20):
    body += path(f"M {x} 28 V 138", stroke=INK, sw=2, extra=' opacity="0.35"')
for y in range(40, 140, 20):
    body += path(f"M 28 {y} H 212", stroke=INK, sw=2, extra=' opacity="0.35"')
body += path("M 0 144 H 240", stroke=C["green"][1], sw=6)
F.add("spr_goal_soccer", [("goal_soccer.svg", svg(240, 150, body))])

# hockey net: a red frame with a net, on the ice
body = ellipse(110, 126, 110, 14, "#CFE8FA")
body += path("M 30 124 V 40 C 30 20 190 20 190 40 V 124", stroke=INK, sw=16)
body += path("M 30 124 V 40 C 30 20 190 20 190 40 V 124", stroke=C["red"][0], sw=8)
for x in range(50, 180, 18):
    body += path(f"M {x} 36 V 122", stroke=INK, sw=2, extra=' opacity="0.35"')
for y in range(50, 122, 18):
    body += path(f"M 38 {y} H 182", stroke=INK, sw=2, extra=' opacity="0.35"')
F.add("spr_goal_hockey", [("goal_hockey.svg", svg(220, 140, body))])

# football goalposts: a yellow H
posts = "M 30 10 V 120 H 170 V 10 M 100 120 V 180"
body = path(posts, stroke=INK, sw=18) + path(posts, stroke=C["gold"][0], sw=9)
body += path("M 60 186 H 140", stroke=C["green"][1], sw=6)
F.add("spr_goal_football", [("goal_football.svg", svg(200, 190, body))])

if __name__ == "__main__":
    F.build()
