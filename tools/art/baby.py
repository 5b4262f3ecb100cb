"""FeedTheBaby's art: the baby in its high chair, its mouths, cheeks and food spot, the bib, the
pacifier, the spoon (empty and loaded) and the bowl of mash.

The baby's face is centred at (425, 320) and its mouth at (425, 400); the spoon is held by the
end of its handle, its scoop 160 units to the right, so a spoon whose position is in the mouth
zone has its scoop at the mouth, and one in the bowl zone has it in the mash.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
import emit  # noqa: E402

S = []
SKIN = ("#FFD9BF", "#F0B892", "#FFEBDD")
MASH = ("#FFB347", "#E08A1E", "#FFD699")
CHAIR = ("#FFFDF7", "#E4DCCB")


def add(name, frames, origin="center", bbox="auto", detail=1):
    S.append((name, frames, origin, bbox, detail))


# ---- the baby in its high chair: a scene drawn in room units, placed at (0, 0) ---------------
def baby_scene():
    o = ""
    # high chair: back, legs, tray
    o += rect(250, 300, 350, 520, 60, INK, extra=' opacity="0.16" transform="translate(0 6)"')
    o += rect(250, 300, 350, 520, 60, C["teal"][0], INK, 6)
    o += rect(278, 330, 294, 460, 44, C["teal"][2], extra=' opacity="0.6"')
    for x1, x2 in [(300, 230), (550, 620)]:
        o += path(f"M {x1} 820 L {x2} 1010", stroke=INK, sw=26) + path(f"M {x1} 820 L {x2} 1010", stroke=C["teal"][1], sw=14)
    o += path("M 262 930 H 588", stroke=INK, sw=18) + path("M 262 930 H 588", stroke=C["teal"][1], sw=8)
    # body
    o += path("M 320 560 C 320 480 360 450 425 450 C 490 450 530 480 530 560 V 780 H 320 Z", fill=C["yellow"][0], stroke=INK, sw=6)
    o += path("M 338 740 H 512", stroke=C["yellow"][1], sw=14)
    # arms resting on the tray
    for sx in (-1, 1):
        arm = f"M {425 + sx * 92} 520 C {425 + sx * 130} 600 {425 + sx * 130} 700 {425 + sx * 80} 760"
        o += path(arm, stroke=INK, sw=40) + path(arm, stroke=C["yellow"][0], sw=28)
        o += circle(425 + sx * 76, 764, 22, SKIN[0], INK, 5)
    # tray
    o += rect(110, 780, 630, 56, 26, INK, extra=' opacity="0.16" transform="translate(0 6)"')
    o += rect(110, 780, 630, 56, 26, CHAIR[0], INK, 6)
    o += path("M 140 822 H 710", stroke=CHAIR[1], sw=8)
    # head
    o += circle(425, 320, 132, INK, extra=' opacity="0.16" transform="translate(0 6)"')
    for sx in (-1, 1):
        o += circle(425 + sx * 128, 330, 26, SKIN[0], INK, 6)
        o += circle(425 + sx * 128, 330, 12, SKIN[1])
    o += circle(425, 320, 132, SKIN[0])
    o += circle(425, 330, 118, SKIN[0])
    o += circle(425, 320, 132, stroke=INK, sw=6)
    # a curl of hair
    o += path("M 410 192 C 400 160 440 150 446 172 C 450 186 432 192 426 182", stroke=INK, sw=12)
    o += path("M 410 192 C 400 160 440 150 446 172 C 450 186 432 192 426 182", stroke=C["clay"][1], sw=6)
    # eyes and brows
    for sx in (-1, 1):
        o += circle(425 + sx * 50, 300, 17, INK)
        o += circle(425 + sx * 50 - 5, 294, 6, WHITE)
        o += path(f"M {425 + sx * 30} 262 C {425 + sx * 42} 254 {425 + sx * 58} 254 {425 + sx * 70} 262",
                  stroke=INK, sw=5)
    o += path("M 418 340 C 422 346 428 346 432 340", stroke=SKIN[1], sw=5)  # nose
    o += ellipse(370, 240, 26, 12, WHITE, ' opacity="0.45" transform="rotate(-30 370 240)"')
    return o


add("spr_baby", [("baby.svg", svg(800, 1040, baby_scene()))], origin=(0, 0), bbox=None)

# The kitchen table in front, with its edge.
o = rect(-20, 40, 840, 300, 0, C["clay"][2])
o += rect(-20, 24, 840, 30, 14, C["clay"][0], INK, 6)
for y in (120, 200, 270):
    o += path(f"M 0 {y} C 200 {y - 10} 500 {y + 10} 800 {y - 4}", stroke=C["clay"][0], sw=3, extra=' opacity="0.4"')
add("spr_baby_table", [("baby_table.svg", svg(800, 340, o))], origin=(0, 0), bbox=None)

# ---- mouths, cheeks, food spot: about the mouth (425, 400) -------------------------------------
o = path("M 8 8 C 18 26 42 26 52 8", stroke=INK, sw=6)
add("spr_baby_mouth_smile", [("baby_mouth_smile.svg", svg(60, 30, o))], bbox=(0, 0, 60, 30))
o = ellipse(30, 26, 24, 22, "#8E2F3C", f' stroke="{INK}" stroke-width="6"')
o += ellipse(30, 38, 13, 7, C["pink"][0])
add("spr_baby_mouth_open", [("baby_mouth_open.svg", svg(60, 54, o))])
frames = []
for i, (w, h) in enumerate([(36, 10), (28, 16), (40, 8)]):
    o = ellipse(40, 20, w / 2 + 4, h / 2 + 4, INK) + ellipse(40, 20, w / 2, h / 2, "#B84A4A")
    o += path(f"M {40 - w / 2 + 2} 20 H {40 + w / 2 - 2}", stroke=INK, sw=3)
    o += circle(64, 10 + 2 * i, 5, MASH[0], INK, 2.5)
    frames.append((f"baby_mouth_munch_{i}.svg", svg(80, 40, o)))
add("spr_baby_mouth_munch", frames)
# puffed cheeks, about the face's centre line
o = ""
for cx in (30, 190):
    o += circle(cx, 36, 28, C["pink"][2], extra=' opacity="0.9"')
    o += circle(cx, 36, 28, stroke=C["pink"][1], sw=3, extra=' opacity="0.6"')
    o += ellipse(cx - 6, 28, 9, 5, WHITE, ' opacity="0.5"')
add("spr_baby_cheeks", [("baby_cheeks.svg", svg(220, 72, o))], bbox=None)
o = path("M 20 18 C 30 4 54 6 60 18 C 70 20 72 36 60 40 C 54 52 30 50 24 40 C 10 40 8 24 20 18 Z",
         fill=MASH[0], stroke=INK, sw=4)
o += circle(76, 46, 6, MASH[0], INK, 3) + circle(38, 22, 6, MASH[2])
add("spr_food_spot", [("food_spot.svg", svg(90, 60, o))], bbox=None)

# ---- bib: a round bib with a duck on it ---------------------------------------------------------
d = "M 20 30 C 20 16 40 12 56 18 C 64 40 106 40 114 18 C 130 12 150 16 150 30 C 156 100 128 150 85 150 C 42 150 14 100 20 30 Z"
o = path(d, fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
o += path(d, fill=C["pink"][2]) + path(d, stroke=INK, sw=6)
o += path("M 30 110 C 50 140 120 140 140 110", stroke=C["pink"][0], sw=8, extra=' opacity="0.7"')
# a little duck
o += ellipse(86, 96, 26, 18, C["yellow"][0], f' stroke="{INK}" stroke-width="4"')
o += circle(100, 74, 12, C["yellow"][0], INK, 4)
o += path("M 110 74 L 122 78 L 110 82 Z", fill=C["orange"][0], stroke=INK, sw=3)
o += circle(102, 71, 2.6, INK)
add("spr_bib", [("bib.svg", svg(170, 160, o))])

# ---- pacifier: shield, ring and teat, seen from the front ----------------------------------------
o = circle(45, 66, 22, stroke=INK, sw=12) + circle(45, 66, 22, stroke=C["blue"][0], sw=6)
o += ellipse(45, 40, 38, 22, INK, ' opacity="0.16" transform="translate(0 4)"')
o += ellipse(45, 40, 38, 22, C["blue"][0], f' stroke="{INK}" stroke-width="5"')
o += ellipse(45, 34, 24, 9, C["blue"][2], ' opacity="0.6"')
o += circle(45, 40, 10, WHITE, INK, 4)
add("spr_pacifier", [("pacifier.svg", svg(90, 100, o))], origin=(45, 44))


# ---- spoon: held by its handle's end; frame 0 empty, frame 1 loaded ------------------------------
def spoon(loaded):
    o = path("M 22 30 C 22 24 28 22 34 22 L 118 26 C 124 26 126 34 118 34 L 34 38 C 28 38 22 36 22 30 Z",
             fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
    o += path("M 22 30 C 22 24 28 22 34 22 L 118 26 C 124 26 126 34 118 34 L 34 38 C 28 38 22 36 22 30 Z",
              fill=C["pink"][0], stroke=INK, sw=5)
    o += ellipse(182, 30, 36, 22, INK, ' opacity="0.16" transform="translate(0 5)"')
    o += path("M 118 27 C 130 28 138 30 146 30", stroke=INK, sw=12) + path("M 118 27 C 130 28 138 30 146 30", stroke=C["grey"][0], sw=6)
    o += ellipse(182, 30, 36, 22, C["grey"][2], f' stroke="{INK}" stroke-width="5"')
    o += ellipse(184, 32, 26, 14, C["grey"][0])
    if loaded:
        o += path("M 156 30 C 156 8 210 4 212 26 C 214 40 196 44 182 44 C 166 44 156 40 156 30 Z",
                  fill=MASH[0], stroke=INK, sw=4)
        o += ellipse(176, 20, 10, 5, MASH[2])
    return svg(270, 100, g(o, "translate(40 20)"))


# The canvas reaches 40 beyond the handle's end and 20 above and below, so a finger that
# drags the thin spoon briskly keeps hold of it.
add("spr_spoon", [("spoon_0.svg", spoon(False)), ("spoon_1.svg", spoon(True))], origin=(62, 50),
    bbox=(0, 2, 262, 98))

# ---- bowl of mash -------------------------------------------------------------------------------
o = ellipse(110, 96, 100, 14, INK, ' opacity="0.16"')
o += path("M 12 30 C 14 80 50 100 110 100 C 170 100 206 80 208 30 Z", fill=C["blue"][0], stroke=INK, sw=6)
o += ellipse(110, 30, 98, 20, MASH[1], f' stroke="{INK}" stroke-width="6"')
o += ellipse(110, 26, 80, 12, MASH[0])
o += ellipse(84, 22, 18, 5, MASH[2])
o += path("M 30 60 C 60 80 160 80 190 60", stroke=C["blue"][2], sw=6, extra=' opacity="0.7"')
add("spr_bowl", [("bowl.svg", svg(220, 110, o))], bbox=None)

if __name__ == "__main__":
    emit.write(S, "/tmp/art/baby")
