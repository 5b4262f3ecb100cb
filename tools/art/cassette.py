"""The cassette rooms' art: the cassette, its reels (six frames of a turn), its broken tape and
its broken-out tabs, and the three tools (a pen, a roll of sticky tape, a fork).

The reels, the broken tabs and the cassette share one picture size and centre, so they are
placed at the cassette's position. Run from anywhere; see family_art.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from family_art import Family  # noqa: E402

F = Family("cassette")
CW, CH = 600, 380
SHELL = ("#4A4560", "#3A3550", "#6B6585")
TAPE = ("#7A4A2A", "#5C3519")
REELS = [(190, 160), (410, 160)]
TABS = [(56, 2), (504, 2)]   # top-left corners of the two tabs, 40 x 22


def screw(x, y):
    return circle(x, y, 10, C["grey"][0], stroke=INK, sw=3) + path(f"M {x - 5} {y - 5} L {x + 5} {y + 5}", stroke=INK, sw=3)


# ---- the cassette --------------------------------------------------------------------------
body = rect(6, 14, CW - 12, CH - 20, 34, INK, extra=' opacity="0.16"')
body += rect(6, 6, CW - 12, CH - 16, 34, SHELL[1])
body += rect(6, 6, CW - 12, CH - 30, 34, SHELL[0])
for x, y in TABS:
    body += rect(x, y + 2, 40, 22, 5, C["grey"][0], stroke=INK, sw=4)
    body += path(f"M {x + 8} {y + 10} H {x + 32}", stroke=WHITE, sw=3, extra=' opacity="0.6"')
body += rect(6, 6, CW - 12, CH - 16, 34, stroke=INK, sw=6)
# the label, with its stripes and a hand-written title line
body += rect(48, 34, CW - 96, 230, 18, "#FFFDF7", stroke=INK, sw=5)
body += rect(48, 58, CW - 96, 22, 0, C["orange"][0])
body += rect(48, 80, CW - 96, 14, 0, C["pink"][0])
body += path("M 80 226 C 120 216 160 232 200 222 C 240 214 270 230 310 222", stroke=C["blue"][1], sw=5)
body += path("M 340 226 C 370 220 400 230 430 224", stroke=C["blue"][1], sw=5)
# the window over the reels
body += rect(130, 112, 340, 96, 44, "#2B2640", stroke=INK, sw=5)
body += rect(150, 118, 300, 18, 9, WHITE, extra=' opacity="0.12"')
for x, y in REELS:
    body += circle(x, y, 52, "#1E1A30")
# the head opening along the bottom
body += path("M 130 362 L 160 290 H 440 L 470 362 Z", fill=SHELL[2], stroke=INK, sw=5)
for x in (200, 255, 300, 345, 400):
    body += rect(x - 12, 316, 24, 22, 6, "#1E1A30", stroke=INK, sw=3)
for x, y in [(30, 30), (570, 30), (30, 340), (570, 340), (300, 278)]:
    body += screw(x, y)
F.add("spr_cassette", [("cassette.svg", svg(CW, CH, body))], bbox=(3, 3, 597, 373))


def reel(cx, cy, wound, turn):
    out = circle(cx, cy, wound, TAPE[0], stroke=INK, sw=3)
    out += circle(cx, cy, wound - 6, TAPE[1], extra=' opacity="0.5"')
    out += circle(cx, cy, 30, WHITE, stroke=INK, sw=4)
    out += circle(cx, cy, 16, "#1E1A30")
    for i in range(6):
        a = math.radians(turn + i * 60)
        x0, y0 = cx + 16 * math.cos(a), cy + 16 * math.sin(a)
        x1, y1 = cx + 9 * math.cos(a), cy + 9 * math.sin(a)
        out += path(f"M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}", stroke=WHITE, sw=5, cap="butt")
    # a spoke mark on the hub shows the turning from afar
    a = math.radians(turn + 30)
    out += path(f"M {f(cx + 19 * math.cos(a))} {f(cy + 19 * math.sin(a))} L {f(cx + 28 * math.cos(a))} "
                f"{f(cy + 28 * math.sin(a))}", stroke=C["orange"][0], sw=5)
    return out


# The reels' picture covers the window only; it stands 30 above the cassette's centre.
SPIN_W, SPIN_H = 340, 120
frames = []
for i in range(6):
    body = g(reel(REELS[0][0], REELS[0][1], 50, -i * 10) + reel(REELS[1][0], REELS[1][1], 38, -i * 10),
             f"translate({-(CW - SPIN_W) / 2} {-(REELS[0][1] - SPIN_H / 2)})")
    frames.append((f"cassette_spin_{i}.svg", svg(SPIN_W, SPIN_H, body)))
F.add("spr_cassette_spin", frames, bbox=None)

# the tabs broken out: two dark holes with splinters, and the two pieces lying beside
body = ""
for x, y in TABS:
    body += path(poly([(x - 3, y), (x + 43, y), (x + 43, y + 26), (x + 33, y + 20), (x + 22, y + 28), (x + 11, y + 19),
                       (x - 3, y + 26)]), fill="#1E1A30", stroke=INK, sw=4)
for x, y, a in [(118, 14, 25), (478, 16, -30)]:
    body += g(path(poly([(-18, -9), (15, -12), (19, 7), (-3, 13), (-19, 6)]), fill=C["grey"][0], stroke=INK, sw=3),
              f"translate({x} {y}) rotate({a})")
# A strip along the cassette's top edge, its top 190 above the cassette's centre.
F.add("spr_cassette_tabs", [("cassette_tabs.svg", svg(CW, 40, body))], origin=(CW / 2, 0), bbox=None)

# the broken tape, spilling out of the head opening in loops with two torn ends
body = ""
loops = ["M 150 14 C 130 70 60 60 70 110 C 80 160 150 150 140 100 C 132 62 100 90 120 150 L 112 176",
         "M 230 14 C 236 60 300 40 290 90 C 282 130 220 120 236 160 L 246 184",
         "M 200 14 C 190 40 170 50 176 80"]
for d in loops:
    body += path(d, stroke=INK, sw=15)
    body += path(d, stroke=TAPE[0], sw=9)
for x, y in [(112, 176), (246, 184), (176, 80)]:
    body += path(f"M {x - 6} {y} L {x - 2} {y + 6} L {x + 2} {y} L {x + 6} {y + 6}", stroke=INK, sw=3)
F.add("spr_tape_broken", [("tape_broken.svg", svg(360, 200, body))], bbox=None)

# ---- the tools ----------------------------------------------------------------------------
# A ballpoint pen, point up.
PW, PH = 70, 300
body = rect(20, 58, 30, 232, 14, INK, extra=' opacity="0.16" transform="translate(4 6)"')
body += path("M 35 6 L 42 40 H 28 Z", fill=C["grey"][1], stroke=INK, sw=4)
body += path("M 24 62 L 28 40 H 42 L 46 62 Z", fill=C["grey"][0], stroke=INK, sw=4)
body += rect(20, 60, 30, 230, 12, C["blue"][0], stroke=INK, sw=5)
body += rect(20, 190, 30, 100, 12, C["blue"][1], stroke=INK, sw=5)
body += path("M 50 200 V 270", stroke=INK, sw=9) + path("M 50 200 V 270", stroke=C["grey"][0], sw=4)
body += ellipse(0, 0, 4, 40, WHITE, ' opacity="0.5" transform="translate(29 120)"')
F.add("spr_pen", [("pen.svg", svg(PW, PH, body))])

# A roll of clear sticky tape on its cardboard core, its end hanging loose.
body = circle(84, 90, 72, INK, extra=' opacity="0.16"')
body += path("M 132 118 C 150 140 150 170 138 190 L 118 184 C 128 166 128 144 114 126 Z", fill="#F7D98B",
             stroke=INK, sw=4)
body += circle(80, 84, 72, "#F7D98B", stroke=INK, sw=6)
body += circle(80, 84, 58, "#FBE7B2")
body += circle(80, 84, 42, "#C98B5B", stroke=INK, sw=5)
body += circle(80, 84, 30, BG, stroke=INK, sw=4)
body += ellipse(0, 0, 22, 9, WHITE, ' opacity="0.55" transform="translate(52 36) rotate(-35)"')
F.add("spr_tape", [("tape.svg", svg(170, 200, body))])

# A fork, tines up.
FW, FH = 80, 300
fork = ("M 16 10 V 70 C 16 96 30 106 34 112 L 30 280 C 30 292 50 292 50 280 L 46 112 "
        "C 50 106 64 96 64 70 V 10")
body = path(fork, fill=INK, extra=' opacity="0.16" transform="translate(4 6)"')
body += path(fork + " H 56 V 70 H 50 V 10 H 44 V 70 H 36 V 10 H 30 V 70 H 24 V 10 Z",
             fill=C["grey"][0], stroke=INK, sw=5)
body += rect(28, 170, 24, 116, 12, C["grey"][1], stroke=INK, sw=4)
body += ellipse(0, 0, 3, 30, WHITE, ' opacity="0.5" transform="translate(36 140)"')
F.add("spr_fork", [("fork.svg", svg(FW, FH, body))])

if __name__ == "__main__":
    F.build()
