"""The art of RGB, the secret level ElebirdVsSpidarms and the judgment puzzles.

Run from anywhere: writes the SVGs into this tree's assets/sprites and prints the sprites.txt
rows. Touch boxes are given by hand from the shapes below (they leave out shadows and glows);
the pieces that are sorted in SameSize are all drawn in the same 150 x 150 square.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from sprite_table import write as write_sprites  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")

S = []


def add(name, frames, bbox=None, origin="center", detail=1):
    S.append((name, frames, origin, bbox, detail))


def shadow(d, dy=5):
    return path(d, fill=INK, extra=f' opacity="0.16" transform="translate(0 {dy})"')


# ---- the secret level ----------------------------------------------------------------------
GREY = C["grey"]
SKY = "#EEF0FC"


def elephant():
    """Front view, trunk raised: the candy leaves the tip of the trunk."""
    out = ""
    # body and feet under the head
    out += ellipse(85, 138, 46, 26, INK, ' opacity="0.16" transform="translate(0 5)"')
    out += ellipse(85, 136, 46, 26, GREY[1])
    out += ellipse(85, 132, 44, 22, GREY[0])
    for fx in (58, 112):
        out += rect(fx - 13, 136, 26, 26, 10, GREY[0], stroke=INK, sw=5)
        out += path(f"M {fx - 7} 156 v 4 M {fx} 156 v 4 M {fx + 7} 156 v 4", stroke=WHITE, sw=3)
    out += ellipse(85, 136, 46, 26, "none", ' stroke="#2F2A44" stroke-width="5"')
    # ears
    for side in (-1, 1):
        cx = 85 + side * 52
        out += ellipse(cx, 72, 36, 44, INK, ' opacity="0.16" transform="translate(0 5)"')
        out += ellipse(cx, 72, 36, 44, GREY[0], ' stroke="#2F2A44" stroke-width="5"')
        out += ellipse(cx + side * 4, 74, 22, 30, C["pink"][2])
    # head
    out += circle(85, 84, 48, INK, extra=' opacity="0.16" transform="translate(0 5)"')
    out += circle(85, 84, 48, GREY[1])
    out += circle(85, 80, 45, GREY[0])
    out += circle(85, 84, 48, stroke=INK, sw=5)
    out += ellipse(0, 0, 14, 8, WHITE, ' opacity="0.5" transform="translate(66 52) rotate(-30)"')
    # tusks
    out += path("M 66 108 Q 60 120 66 126", stroke=INK, sw=11)
    out += path("M 66 108 Q 60 120 66 126", stroke="#FFFDF7", sw=5)
    out += path("M 104 108 Q 110 120 104 126", stroke=INK, sw=11)
    out += path("M 104 108 Q 110 120 104 126", stroke="#FFFDF7", sw=5)
    # trunk, curling up to the top of the picture
    trunk = "M 85 92 C 86 116 112 112 112 84 C 112 60 96 44 92 14"
    out += path(trunk, stroke=INK, sw=27)
    out += path(trunk, stroke=GREY[0], sw=17)
    out += path("M 90 100 l 8 -3 M 104 94 l 6 2 M 108 76 l 7 0 M 104 56 l 7 -2", stroke=GREY[1], sw=3)
    out += ellipse(92, 14, 10, 5, INK)
    # eyes and cheeks
    for ex in (66, 104):
        out += ellipse(ex, 76, 6, 8, INK)
        out += circle(ex + 2, 73, 2.2, WHITE)
    out += ellipse(54, 98, 9, 6, "#FF8FA3", ' opacity="0.6"')
    out += ellipse(116, 98, 9, 6, "#FF8FA3", ' opacity="0.6"')
    return out


add("spr_elephant", [("elephant.svg", svg(170, 170, elephant()))], bbox=(16, 10, 154, 163), detail=2)


def wings():
    """A pair of feathered wings; the level flaps them by stretching them sideways."""
    out = ""
    for side in (-1, 1):
        def px(x):
            return 110 + side * x
        outline = (f"M {px(20)} 52 C {px(40)} 10 {px(80)} 4 {px(106)} 12 C {px(100)} 24 {px(94)} 28 {px(86)} 30 "
                   f"C {px(96)} 36 {px(96)} 44 {px(84)} 48 C {px(92)} 56 {px(88)} 64 {px(74)} 64 "
                   f"C {px(76)} 74 {px(64)} 80 {px(50)} 74 C {px(40)} 80 {px(26)} 72 {px(20)} 52 Z")
        out += shadow(outline, 4)
        out += path(outline, fill="#FFFDF7", stroke=INK, sw=5)
        out += path(f"M {px(30)} 50 C {px(48)} 40 {px(66)} 34 {px(86)} 30 M {px(34)} 58 C {px(50)} 54 {px(66)} 50 {px(82)} 48 "
                    f"M {px(40)} 66 C {px(52)} 64 {px(62)} 62 {px(72)} 62", stroke="#C9D6F2", sw=4)
    return out


add("spr_elephant_wings", [("elephant_wings.svg", svg(220, 90, wings()))], bbox=(4, 4, 216, 84))


def candy():
    out = ""
    for side in (-1, 1):
        tip = 32 + side * 28
        d = f"M {32 + side * 10} 16 L {tip} 4 Q {tip - side * 4} 16 {tip} 28 Z"
        out += path(d, fill=C["yellow"][0], stroke=INK, sw=4)
    out += circle(32, 16, 13, C["pink"][0], stroke=INK, sw=4)
    out += path("M 24 8 Q 32 16 26 26 M 33 4 Q 40 14 34 28", stroke=WHITE, sw=3.5)
    return out


add("spr_candy", [("candy.svg", svg(64, 32, candy()))], bbox=(3, 3, 61, 29))


def spider(frame):
    """A purple spider with two boxing-glove arms: a Spidarm."""
    out = ""
    bend = 6 if frame == 0 else -6
    for side in (-1, 1):
        for i, (ay, ky) in enumerate([(36, 22), (44, 40), (52, 58)]):
            b = bend if i % 2 == 0 else -bend
            d = f"M {55 + side * 16} {ay} Q {55 + side * 36} {ky - 14 + b} {55 + side * 46} {ky + 14 + b}"
            out += path(d, stroke=INK, sw=7)
    # the arms, raised, with red gloves
    for side in (-1, 1):
        hx = 55 + side * 40
        hy = 16 + (4 if (frame == 0) == (side < 0) else 0)
        out += path(f"M {55 + side * 16} 50 Q {55 + side * 34} 56 {hx} {hy + 10}", stroke=INK, sw=7)
        out += circle(hx, hy, 9, C["red"][0], stroke=INK, sw=4)
        out += circle(hx - 3, hy - 3, 2.5, WHITE, extra=' opacity="0.6"')
    out += circle(55, 48, 25, INK, extra=' opacity="0.16" transform="translate(0 5)"')
    out += circle(55, 48, 25, C["purple"][1])
    out += circle(55, 46, 23, C["purple"][0])
    out += circle(55, 48, 25, stroke=INK, sw=5)
    for ex in (46, 64):
        out += circle(ex, 44, 7.5, WHITE, stroke=INK, sw=3)
        out += circle(ex + (1 if ex > 55 else -1), 46, 3.5, INK)
    out += path("M 38 34 L 50 39 M 72 34 L 60 39", stroke=INK, sw=4)
    out += path("M 48 60 Q 55 56 62 60", stroke=INK, sw=3.5)
    out += path("M 50 60 l 2 4 M 60 60 l -2 4", stroke=WHITE, sw=2.5)
    return out


add("spr_spider", [("spider_0.svg", svg(110, 90, spider(0))), ("spider_1.svg", svg(110, 90, spider(1)))],
    bbox=(12, 8, 98, 82))


def puff():
    out = path(poly(burst_pts(40, 40, 36, 22, 9)), fill=C["yellow"][0], stroke=INK, sw=4)
    out += path(poly(burst_pts(40, 40, 24, 14, 9, rot=-70)), fill=C["orange"][0])
    out += circle(40, 40, 10, "#FFFDF7")
    return out


add("spr_explosion", [("explosion.svg", svg(80, 80, puff()))], bbox=(6, 6, 74, 74))

body = path("M 6 28 Q 14 8 30 6", stroke=INK, sw=8) + path("M 6 28 Q 14 8 30 6", stroke=C["purple"][1], sw=3)
add("spr_spider_piece", [("spider_piece.svg", svg(36, 34, body))], bbox=(2, 2, 34, 32))
body = path("M 6 18 C 6 8 24 4 28 14 C 32 24 14 30 6 18 Z", fill=C["purple"][0], stroke=INK, sw=4)
body += circle(16, 15, 4, WHITE, stroke=INK, sw=2)
add("spr_spider_piece2", [("spider_piece2.svg", svg(34, 30, body))], bbox=(3, 3, 31, 27))


# The sky of the level is the room's own clear colour (#EEF0FC); these pieces
# stand on it, so no picture the size of the screen is kept for the room.
def web():
    """The spiders' web in a top corner, from the corner point (0, 0)."""
    out = ""
    for r in (60, 110, 160):
        pts = [(r * math.cos(math.radians(a)), r * math.sin(math.radians(a))) for a in range(0, 91, 15)]
        out += path(poly(pts, close=False), stroke="#C9C4DE", sw=2.5)
    for a in range(0, 91, 30):
        out += path(f"M 0 0 L {f(175 * math.cos(math.radians(a)))} {f(175 * math.sin(math.radians(a)))}",
                    stroke="#C9C4DE", sw=2.5)
    return g(out, "translate(2 2)")


add("spr_secret_web", [("secret_web.svg", svg(180, 180, web()))], origin=(2, 2))

cloud = (f"M 30 92 C 30 52 80 42 100 58 C 120 22 180 36 180 72 C 210 72 210 122 170 122 L 50 122 "
         f"C 20 122 10 100 30 92 Z")
# The sky's clouds and blobs stand still at one size each: a sprite for each size, rasterised at
# that size, so the busy level copies them rather than scaling them every frame.
CLOUD_SVG = svg(220, 130, path(cloud, fill="#FFFFFF", extra=' opacity="0.85"'))
BLOB_SVG = svg(200, 200, circle(100, 100, 98, "#E3E8FA", extra=' opacity="0.9"'))
for suffix, size in (("s", 1.1), ("l", 1.4)):
    add(f"spr_secret_cloud_{suffix}", [("secret_cloud.svg", CLOUD_SVG)], detail=size)
for suffix, size in (("s", 2.2), ("m", 2.4), ("l", 3)):
    add(f"spr_secret_blob_{suffix}", [("secret_blob.svg", BLOB_SVG)], detail=size)
add("spr_secret_star", [("secret_star.svg", svg(24, 24, path(poly(star_pts(12, 12, 10, 4, 4)), fill="#FFFFFF",
                                                               extra=' opacity="0.9"')))])


# ---- the judgment puzzles ----------------------------------------------------------------
def tree():
    out = ""
    trunk = "M 66 98 L 64 140 L 86 140 L 84 98 Z"
    out += shadow(trunk) + path(trunk, fill=C["clay"][0], stroke=INK, sw=5)
    out += path("M 75 112 l -8 -10 M 76 124 l 7 -8", stroke=C["clay"][1], sw=4)
    crown = ("M 40 104 C 14 104 8 72 28 62 C 18 36 44 16 62 26 C 70 6 100 8 106 28 "
             "C 130 24 144 52 128 68 C 146 84 132 110 110 104 C 100 116 56 116 40 104 Z")
    out += shadow(crown)
    out += path(crown, fill=C["green"][1])
    out += g(path(crown, fill=C["green"][0]), "translate(75 60) scale(0.94) translate(-75 -64)")
    out += path(crown, stroke=INK, sw=5)
    for x, y in [(52, 58), (92, 44), (108, 80), (70, 86)]:
        out += circle(x, y, 6, C["red"][0], stroke=INK, sw=3)
    out += ellipse(0, 0, 14, 7, WHITE, ' opacity="0.45" transform="translate(50 40) rotate(-30)"')
    out += path("M 24 140 H 126", stroke=INK, sw=5)
    return out


def soccer():
    out = circle(75, 80, 62, INK, extra=' opacity="0.16"')
    out += circle(75, 75, 62, "#FFFDF7")
    out += path(poly([(75 + 20 * math.cos(math.radians(a)), 75 + 20 * math.sin(math.radians(a)))
                      for a in range(-90, 270, 72)]), fill=INK)
    for a in range(-90, 270, 72):
        x0, y0 = 75 + 20 * math.cos(math.radians(a)), 75 + 20 * math.sin(math.radians(a))
        x1, y1 = 75 + 44 * math.cos(math.radians(a)), 75 + 44 * math.sin(math.radians(a))
        out += path(f"M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}", stroke=INK, sw=4)
        # the outer patches, cut by the ball's rim
        pts = [(x1 + 13 * math.cos(math.radians(a + k)), y1 + 13 * math.sin(math.radians(a + k)))
               for k in range(-90, 270, 72)]
        out += path(poly(pts), fill=INK)
    out += circle(75, 75, 62, stroke=INK, sw=6)
    out += ellipse(0, 0, 16, 8, WHITE, ' opacity="0.55" transform="translate(50 40) rotate(-35)"')
    return out


def teddy():
    base, shade, light = C["clay"]
    out = ""
    out += ellipse(75, 116, 40, 30, INK, ' opacity="0.16" transform="translate(0 5)"')
    out += ellipse(75, 112, 38, 30, base, ' stroke="#2F2A44" stroke-width="5"')
    out += ellipse(75, 116, 20, 16, light)
    for x in (40, 110):
        out += circle(x, 128, 13, base, stroke=INK, sw=5)
        out += circle(x, 130, 6, light)
    for x in (38, 112):
        out += circle(x, 28, 16, base, stroke=INK, sw=5)
        out += circle(x, 28, 8, light)
    out += circle(75, 56, 40, INK, extra=' opacity="0.16" transform="translate(0 5)"')
    out += circle(75, 56, 40, shade)
    out += circle(75, 53, 37, base)
    out += circle(75, 56, 40, stroke=INK, sw=5)
    out += ellipse(75, 70, 18, 13, light, ' stroke="#2F2A44" stroke-width="3"')
    out += ellipse(75, 64, 6, 4.5, INK)
    out += path("M 75 68 V 74 M 68 76 Q 75 80 82 76", stroke=INK, sw=3)
    for ex in (60, 90):
        out += circle(ex, 50, 5, INK)
        out += circle(ex + 1.5, 48.5, 1.6, WHITE)
    out += path("M 58 96 L 75 104 L 92 96 L 92 108 L 75 100 L 58 108 Z", fill=C["red"][0], stroke=INK, sw=3)
    return out


def beachball():
    out = circle(75, 80, 62, INK, extra=' opacity="0.16"')
    cols = [C["red"][0], "#FFFDF7", C["yellow"][0], "#FFFDF7", C["blue"][0], "#FFFDF7"]
    for i, col in enumerate(cols):
        a0, a1 = -90 + i * 60, -90 + (i + 1) * 60
        pts = [(75, 75)] + arc_pts(75, 75, 62, a0, a1, 10)
        # the stripes bend like a ball's
        out += path(poly(pts), fill=col)
    for i in range(6):
        a = math.radians(-90 + i * 60)
        out += path(f"M 75 75 Q {f(75 + 40 * math.cos(a + 0.35))} {f(75 + 40 * math.sin(a + 0.35))} "
                    f"{f(75 + 62 * math.cos(a))} {f(75 + 62 * math.sin(a))}", stroke=INK, sw=3)
    out += circle(75, 75, 12, "#FFFDF7", stroke=INK, sw=3)
    out += circle(75, 75, 62, stroke=INK, sw=6)
    out += ellipse(0, 0, 16, 8, WHITE, ' opacity="0.55" transform="translate(50 40) rotate(-35)"')
    return out


for name, body, box in [("tree", tree(), (21, 8, 129, 143)), ("soccer", soccer(), (10, 10, 140, 140)),
                        ("teddy_bear", teddy(), (19, 9, 131, 146)), ("beachball", beachball(), (10, 10, 140, 140))]:
    add(f"spr_{name}", [(f"{name}.svg", svg(150, 150, body))], bbox=box)


def ice():
    out = rect(18, 22, 104, 104, 20, INK, extra=' opacity="0.16" transform="translate(0 5)"')
    out += rect(18, 18, 104, 104, 20, "#7FC4F5")
    out += rect(18, 18, 104, 96, 20, "#BFE3FF")
    out += rect(18, 18, 104, 104, 20, stroke=INK, sw=5)
    out += path("M 34 36 L 34 64 M 34 36 L 60 36", stroke=WHITE, sw=7, extra=' opacity="0.8"')
    # a frost sparkle
    out += g(sticker("M 0 -16 V 16 M -14 -8 L 14 8 M -14 8 L 14 -8", w=5, ink_w=11), "translate(88 86)")
    return out


add("spr_ice", [("ice.svg", svg(140, 140, ice()))], bbox=(15, 15, 125, 125))


def tile(col, glyph):
    out = glossy_rrect(18, 18, 104, 104, 24, col)
    out += g(sticker(glyph, w=15, ink_w=25), "translate(70 70)")
    return out


for name, col, glyph in [("plus", "green", "M -26 0 H 26 M 0 -26 V 26"), ("minus", "red", "M -26 0 H 26"),
                         ("up", "blue", "M 0 28 V -26 M -22 -4 L 0 -26 L 22 -4"),
                         ("down", "purple", "M 0 -28 V 26 M -22 4 L 0 26 L 22 4")]:
    add(f"spr_{name}", [(f"{name}.svg", svg(140, 140, tile(col, glyph)))], bbox=(15, 15, 125, 125))


# The band between the two halves, which counts as neither: a dotted line across
# it. The halves' tints are drawn by the room itself.
dots = " ".join(f"M {x} 4 h 2" for x in range(4, 741, 16))
add("spr_halves_line", [("halves_line.svg", svg(744, 8, path(dots, stroke=INK, sw=4, extra=' opacity="0.35"')))])

# ProperAngle: a set square whose right-angle corner lies where the answer is.
# Corners in the picture: right angle at (470, 500), acute at (30, 500) and (470, 40).
RIGHT = (470, 500)


def set_square():
    outer = "M 470 40 L 470 500 L 30 500 Z"
    inner = "M 420 200 L 420 450 L 180 450 Z"
    body = shadow(outer, 6)
    body += path(outer, fill=C["teal"][2], extra=' opacity="0.85"')
    body += path(inner, fill=BG)
    body += path(outer, stroke=INK, sw=6)
    body += path(inner, stroke=INK, sw=5)
    # ruler ticks along the two legs
    for i in range(1, 21):
        t = 12 if i % 5 == 0 else 6
        body += path(f"M {30 + i * 21} 500 v {-t}", stroke=INK, sw=3)
        body += path(f"M 470 {500 - i * 22} h {-t}", stroke=INK, sw=3)
    # the angle marks: two arcs at the sharp corners, a square at the right one
    body += path(poly(arc_pts(30, 500, 70, -45, 0, 12), close=False), stroke=C["orange"][1], sw=6)
    body += path(poly(arc_pts(470, 40, 70, 90, 135, 12), close=False), stroke=C["orange"][1], sw=6)
    body += path("M 470 440 H 410 V 500", stroke=C["pink"][1], sw=7)
    body += circle(440, 470, 6, C["pink"][1])
    return body


add("spr_set_square", [("set_square.svg", svg(500, 540, set_square()))], bbox=(27, 37, 473, 503))


def right_mark():
    out = circle(70, 70, 62, C["gold"][2], extra=' opacity="0.5"')
    out += circle(70, 70, 62, stroke=C["gold"][1], sw=6, extra=' stroke-dasharray="16 10"')
    out += g(sticker("M -22 -26 V 22 H 26", w=9, ink_w=17) + circle(0, 0, 6, WHITE, stroke=INK, sw=3),
             "translate(66 74)")
    return out


add("spr_right_angle", [("right_angle.svg", svg(140, 140, right_mark()))], bbox=(8, 8, 132, 132))


# The yellow button where it carries the word VALIDATE: the word is its mark.
add("spr_button_validate", [("button_validate.svg", svg(180, 180, glossy_disc(90, 90, 80, "yellow")))],
    bbox=(7, 7, 173, 173))


def main():
    write_sprites(S)


if __name__ == "__main__":
    main()
