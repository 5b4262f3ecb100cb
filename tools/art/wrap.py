"""WrapAndGive's art: the gift box, its lid, the teddy bear that goes in it and the child who
waits for it, sad and happy.

The lid's ribbon tails hang down the front of the box, so the lid's touch box reaches down to
the box's middle: a finger that grabs the box there takes the lid along, as a real hand would.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
import emit  # noqa: E402

S = []
SKIN = ("#FFD3B0", "#E8A980")
HAIR = ("#6B4A34", "#4E3424")
BEAR = ("#C98B5B", "#9E6840", "#EBCBB0")


def add(name, frames, origin="center", bbox="auto", detail=1):
    S.append((name, frames, origin, bbox, detail))


def shadow_rect(x, y, w, h, rx):
    return rect(x, y + 5, w, h, rx, INK, extra=' opacity="0.16"')


# ---- the box: 180 x 110 around its position -------------------------------------------
body = shadow_rect(10, 10, 180, 110, 12)
body += rect(10, 10, 180, 110, 12, C["purple"][1])
body += rect(10, 10, 180, 100, 12, C["purple"][0])
body += rect(86, 10, 28, 110, 0, C["gold"][0])
body += path("M 106 12 V 118", stroke=C["gold"][1], sw=6)
body += rect(22, 22, 40, 10, 5, WHITE, extra=' opacity="0.45"')
for x, y in [(40, 70), (150, 50), (60, 98), (140, 95)]:
    body += path(poly(star_pts(x, y, 9, 4)), fill=C["purple"][2], extra=' opacity="0.9"')
# the open top: a dark inside that the lid hides
body += rect(16, 14, 168, 14, 6, C["purple"][1])
body += rect(16, 14, 168, 14, 6, "#3E2A66", extra=' opacity="0.6"')
body += rect(10, 10, 180, 110, 12, stroke=INK, sw=6)
body += path("M 86 28 V 120 M 114 28 V 120", stroke=INK, sw=4)
body += path("M 16 28 H 184", stroke=INK, sw=4)
add("spr_gift_box", [("gift_box.svg", svg(200, 130, body))])

# ---- the lid: sits 92 above the box's position; origin on the lid band --------------------
# canvas 220 x 230, origin (110, 70): band 38..102, bow above, tails down to 200. A finger holds
# the lid 92 below its position, so the touch box reaches 155 below it: a finger that moves
# briskly keeps hold of the lid.
body = rect(12, 43, 196, 64, 12, INK, extra=' opacity="0.16"')
body += rect(12, 38, 196, 64, 12, C["purple"][1])
body += rect(12, 38, 196, 56, 12, C["purple"][0])
body += rect(96, 38, 28, 64, 0, C["gold"][0])
body += rect(26, 48, 44, 9, 4.5, WHITE, extra=' opacity="0.45"')
body += rect(12, 38, 196, 64, 12, stroke=INK, sw=6)
body += path("M 96 38 V 102 M 124 38 V 102", stroke=INK, sw=4)
# the bow
for sx in (-1, 1):
    loop = (f"M 110 36 C {110 + sx * 20} 4 {110 + sx * 62} 6 {110 + sx * 54} 28 "
            f"C {110 + sx * 48} 42 {110 + sx * 22} 40 110 36 Z")
    body += path(loop, fill=C["gold"][0], stroke=INK, sw=5)
    body += path(f"M {110 + sx * 18} 30 C {110 + sx * 30} 20 {110 + sx * 40} 20 {110 + sx * 44} 26",
                 stroke=C["gold"][1], sw=4)
# the tails hang over the box's front
for sx in (-1, 1):
    tail = (f"M {110 + sx * 6} 100 C {110 + sx * 12} 136 {110 + sx * 30} 160 {110 + sx * 26} 198 "
            f"L {110 + sx * 40} 186 L {110 + sx * 46} 200 C {110 + sx * 50} 158 {110 + sx * 30} 130 {110 + sx * 20} 100 Z")
    body += path(tail, fill=C["gold"][0], stroke=INK, sw=4.5)
body += circle(110, 36, 11, C["gold"][1], INK, 5)
add("spr_gift_cover", [("gift_cover.svg", svg(220, 230, body))], origin=(110, 70), bbox=(9, 9, 211, 225))


# ---- the teddy bear ---------------------------------------------------------------------
def bear(cx, cy):
    base, shade, light = BEAR
    out = ellipse(cx, cy + 38, 44, 40, INK, ' opacity="0.16" transform="translate(0 5)"')
    # body and limbs
    out += ellipse(cx, cy + 36, 42, 38, base, f' stroke="{INK}" stroke-width="5"')
    out += ellipse(cx, cy + 44, 24, 22, light)
    for sx in (-1, 1):
        out += ellipse(cx + sx * 40, cy + 24, 14, 20, base, f' stroke="{INK}" stroke-width="5" transform="rotate({sx * -30} {cx + sx * 40} {cy + 24})"')
        out += ellipse(cx + sx * 24, cy + 70, 17, 13, base, f' stroke="{INK}" stroke-width="5"')
        out += ellipse(cx + sx * 24, cy + 71, 9, 6, light)
    # head
    for sx in (-1, 1):
        out += circle(cx + sx * 34, cy - 46, 16, base, INK, 5)
        out += circle(cx + sx * 34, cy - 46, 8, light)
    out += circle(cx, cy - 20, 42, base, INK, 5.5)
    out += ellipse(cx, cy - 6, 20, 15, light)
    out += ellipse(cx, cy - 12, 7, 5, INK)
    out += path(f"M {cx - 7} {cy - 1} C {cx - 3} {cy + 4} {cx + 3} {cy + 4} {cx + 7} {cy - 1}", stroke=INK, sw=3.5)
    out += circle(cx - 15, cy - 28, 5, INK) + circle(cx + 15, cy - 28, 5, INK)
    out += circle(cx - 13, cy - 30, 1.8, WHITE) + circle(cx + 17, cy - 30, 1.8, WHITE)
    out += ellipse(cx - 18, cy - 46, 10, 5, WHITE, f' opacity="0.45" transform="rotate(-30 {cx - 18} {cy - 46})"')
    # a bow tie
    out += path(f"M {cx} {cy + 20} L {cx - 16} {cy + 10} L {cx - 16} {cy + 30} Z M {cx} {cy + 20} L {cx + 16} {cy + 10} L {cx + 16} {cy + 30} Z",
                fill=C["red"][0], stroke=INK, sw=3.5)
    return out


add("spr_gift_bear", [("gift_bear.svg", svg(150, 170, bear(75, 80)))])


# ---- the child --------------------------------------------------------------------------
def child(mood):
    out = ""
    # legs and shoes
    for sx in (-1, 1):
        out += rect(120 + sx * 22 - 13, 300, 26, 70, 10, C["blue"][1], INK, 5)
        out += ellipse(120 + sx * 26, 372, 24, 12, INK)
    # dress / shirt
    shirt = "M 60 190 C 64 168 88 156 120 156 C 152 156 176 168 180 190 L 196 312 H 44 Z"
    out += path(shirt, fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
    out += path(shirt, fill=C["teal"][0])
    out += path("M 48 292 H 192", stroke=C["teal"][1], sw=14)
    out += path(shirt, stroke=INK, sw=6)
    out += path(poly(star_pts(120, 230, 22, 10)), fill=C["gold"][0], stroke=INK, sw=4)
    # arms: down and drooping when sad, up and open when happy
    for sx in (-1, 1):
        if mood == "sad":
            arm = f"M {120 + sx * 56} 184 C {120 + sx * 76} 210 {120 + sx * 82} 250 {120 + sx * 78} 282"
            hand = (120 + sx * 78, 288)
        else:
            arm = f"M {120 + sx * 56} 184 C {120 + sx * 84} 170 {120 + sx * 100} 140 {120 + sx * 104} 110"
            hand = (120 + sx * 104, 104)
        out += path(arm, stroke=INK, sw=26) + path(arm, stroke=C["teal"][0], sw=16)
        out += circle(hand[0], hand[1], 14, SKIN[0], INK, 5)
    # head
    out += circle(120, 96, 66, INK, extra=' opacity="0.16" transform="translate(0 5)"')
    out += circle(120, 96, 66, SKIN[0])
    out += path("M 56 96 C 50 40 90 22 120 24 C 154 22 192 42 184 98 C 172 70 150 58 118 58 C 90 60 70 70 56 96 Z",
                fill=HAIR[0])
    out += circle(120, 96, 66, stroke=INK, sw=6)
    out += path("M 56 96 C 50 40 90 22 120 24 C 154 22 192 42 184 98 C 172 70 150 58 118 58 C 90 60 70 70 56 96 Z",
                stroke=INK, sw=5)
    if mood == "sad":
        out += path("M 88 92 C 94 86 100 86 104 90 M 136 90 C 140 86 146 86 152 92", stroke=INK, sw=5)
        out += circle(96, 104, 6, INK) + circle(144, 104, 6, INK)
        out += path("M 100 140 C 110 128 130 128 140 140", stroke=INK, sw=6)
        out += path("M 92 114 C 86 126 86 132 92 134 C 98 132 98 126 92 114 Z", fill=C["blue"][2], stroke=INK, sw=3)
    else:
        out += path("M 86 102 C 92 92 102 92 106 102 M 134 102 C 138 92 148 92 154 102", stroke=INK, sw=6)
        out += path("M 94 124 C 100 150 140 150 146 124 Z", fill=C["red"][1], stroke=INK, sw=5)
        out += path("M 106 138 C 114 144 126 144 134 138", stroke=C["pink"][2], sw=5)
        out += ellipse(80, 124, 12, 7, C["pink"][0], ' opacity="0.55"')
        out += ellipse(160, 124, 12, 7, C["pink"][0], ' opacity="0.55"')
    return svg(240, 390, out)


add("spr_child_sad", [("child_sad.svg", child("sad"))])
add("spr_child_happy", [("child_happy.svg", child("happy"))])

if __name__ == "__main__":
    emit.write(S, "/tmp/art/wrap")
