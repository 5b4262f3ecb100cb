"""The proper-shadow rooms' art: the dog (also a passenger in DriveThemHome), its three candidate
shadows cast from its own outline, the two lights that tell which one is proper, and the lawn.

Run from anywhere: writes the SVGs into this tree's assets/sprites and prints the sprites.txt rows.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from writer import write  # noqa: E402

S = []
FUR = ("#E3A66A", "#B97A44", "#F7D9B5")
FEET_Y = 222  # where the paws meet the ground, in the dog's own picture


def dog_parts():
    """The dog, facing left, as (shape, fill, stroke width) in a 300 x 230 picture."""
    base, shade, light = FUR
    return [
        ("M 236 100 Q 276 70 270 34", "tail", 18),
        ("M 226 150 L 232 214 M 200 150 L 198 214", "leg_back", 22),
        ("M 120 90 Q 150 72 200 78 Q 252 84 250 128 Q 248 168 200 168 L 124 168 Q 88 164 92 128 Q 94 100 120 90 Z",
         "body", 6),
        ("M 110 150 L 108 214 M 140 152 L 142 214", "leg_front", 22),
        ("M 60 52 Q 74 24 104 30 Q 136 36 136 68 Q 136 100 104 106 L 70 108 Q 36 108 30 86 Q 28 68 44 64 Z",
         "head", 6),
        ("M 98 36 Q 122 34 124 60 Q 126 86 112 96 Q 100 80 98 36 Z", "ear", 5),
    ]


def dog():
    base, shade, light = FUR
    out = ellipse(165, FEET_Y + 2, 100, 7, INK, ' opacity="0.16"')
    for d, part, sw in dog_parts():
        if part == "tail":
            out += path(d, stroke=INK, sw=sw + 8) + path(d, stroke=base, sw=sw - 2)
        elif part.startswith("leg"):
            col = shade if part == "leg_back" else base
            out += path(d, stroke=INK, sw=sw + 8) + path(d, stroke=col, sw=sw - 2)
            for x in ((232, 198) if part == "leg_back" else (108, 142)):
                out += ellipse(x - 4, 216, 16, 8, col, f' stroke="{INK}" stroke-width="4"')
        elif part == "body":
            out += path(d, fill=base)
            out += path("M 96 140 Q 110 166 124 168 L 200 168 Q 240 168 248 140 Z", fill=shade)
            out += ellipse(196, 104, 24, 16, light)
            out += path("M 108 112 Q 124 150 150 160 Q 118 162 100 142 Z", fill=light)
            out += path(d, stroke=INK, sw=sw)
        elif part == "head":
            out += path(d, fill=base, stroke=INK, sw=sw)
            out += ellipse(50, 88, 22, 14, light)
            out += ellipse(34, 72, 10, 8, INK)
            out += circle(74, 60, 6, INK) + circle(72, 58, 2, WHITE)
            out += path("M 38 96 Q 50 102 62 98", stroke=INK, sw=4)
            out += path("M 48 100 Q 50 114 58 112 Q 64 108 60 99", fill="#F2858C", stroke=INK, sw=3)
        elif part == "ear":
            out += path(d, fill=shade, stroke=INK, sw=sw)
    out += path("M 110 112 Q 120 118 132 114", stroke=C["red"][0], sw=8)
    out += path("M 110 112 Q 120 118 132 114", stroke=INK, sw=2, extra=' opacity="0.4"')
    out += circle(121, 124, 7, C["gold"][0], stroke=INK, sw=3)
    out += ellipse(82, 40, 12, 6, WHITE, ' opacity="0.45" transform="rotate(-25 82 40)"')
    return svg(300, 230, out)


SHADE = "#ACA3AE"  # ink at about 0.4 over the lawn, flat so that overlapping parts do not darken
SIZE = 0.8       # the rooms show the dog at this scale, and its shadows to match


def silhouette():
    """The dog's outline in one flat colour, with its paws on y 0 and its middle on x 0."""
    out = ""
    for d, part, sw in dog_parts():
        if part in ("tail",) or part.startswith("leg"):
            out += path(d, stroke=SHADE, sw=sw + 6)
        else:
            out += path(d, fill=SHADE, stroke=SHADE, sw=sw)
    for x in (232, 198, 108, 142):
        out += ellipse(x - 4, 216, 18, 9, SHADE)
    return g(out, f"translate(-165 {-FEET_Y})")


def cast(kind):
    """A shadow lying on the ground in front of the dog, its paws on the dog's paws (the top edge
    of the picture). Overhead light: the outline squashed into a pool right under the dog; light
    from one side: laid down longer and leaning away from the light."""
    if kind == "center":
        w, h = 250, 70
        t = f"translate({w / 2} 8) scale({SIZE * 1.02} {-SIZE * 0.28})"
    else:
        w, h = 290, 83
        lean = 60 / 200 * (1 if kind == "left" else -1)
        x0 = 123 if kind == "right" else 186
        t = f"translate({x0} 8) matrix({SIZE} 0 {lean} {-SIZE * 0.36} 0 0)"
    return svg(w, h, g(silhouette(), t)), (w, h)


def lamp(side):
    """The light: a sun, overhead (side 0) or low at the upper left, with rays aimed at the dog."""
    base, shade, light = C["gold"]
    out = ""
    for k in range(12):
        a = math.radians(30 * k)
        x0, y0 = 80 + 52 * math.cos(a), 80 + 52 * math.sin(a)
        x1, y1 = 80 + 72 * math.cos(a), 80 + 72 * math.sin(a)
        out += path(f"M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}", stroke=INK, sw=12)
        out += path(f"M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}", stroke=base, sw=5)
    out += circle(80, 80, 42, shade) + circle(80, 77, 39, base) + circle(80, 80, 42, stroke=INK, sw=6)
    out += ellipse(65, 63, 13, 7, WHITE, ' opacity="0.5" transform="rotate(-35 65 63)"')
    return svg(160, 160, out)


def beam(angle, length):
    """A soft wedge of light from the sun towards the dog (drawn from its tip at the top)."""
    w = 260
    out = path(f"M {w / 2 - 18} 0 L {w / 2 + 18} 0 L {w} {length} L 0 {length} Z", fill="#FFF1AE",
               extra=' opacity="0.55"')
    return svg(w, length, out)


def lawn():
    out = rect(0, 0, 800, 1280, 0, BG)
    for cx, cy, r, col in ((80, 330, 200, "#E8F0FB"), (740, 520, 220, "#FCE6EE"), (110, 1050, 220, "#E6F4EC"),
                           (720, 1120, 180, "#FFEBCB")):
        out += circle(cx, cy, r, col)
    for y in range(60, 1280, 64):
        for x in range(40 if (y // 64) % 2 else 72, 800, 64):
            out += circle(x, y, 2.2, "#E9D9BE")
    # the patch of lawn the dog stands on, where its shadow belongs
    out += ellipse(420, 700, 330, 70, "#D3EBC6")
    out += ellipse(420, 700, 330, 70, "none", ' stroke="#B5D9A5" stroke-width="5"')
    for tx in (140, 250, 610, 700, 330, 520):
        ty = 700 + (18 if tx % 3 else -22)
        out += path(f"M {tx - 8} {ty} Q {tx - 6} {ty - 10} {tx - 2} {ty - 14} M {tx + 8} {ty} Q {tx + 6} {ty - 10} "
                    f"{tx + 2} {ty - 14}", stroke="#9FCB8C", sw=4)
    # a rug for the candidates to wait on
    out += rect(60, 900, 680, 250, 40, "#F4E6CF")
    out += rect(60, 900, 680, 250, 40, extra=' stroke="#E9D9BE" stroke-width="6" stroke-dasharray="14 12"')
    return svg(800, 1280, out)


S.append(("spr_dog", [("dog.svg", dog())], "center", (24, 22, 282, 226), 1))
for kind in ("left", "center", "right"):
    text, (w, h) = cast(kind)
    S.append((f"spr_dog_shadow_{kind}", [(f"dog_shadow_{kind}.svg", text)], "center",
              (8, 6, w - 8, h - 4), 1))
S.append(("spr_light_sun", [("light_sun.svg", lamp(0))], "center", None, 1))
S.append(("spr_light_beam", [("light_beam.svg", beam(0, 420))], (130, 0), None, 1))
S.append(("spr_shadow_lawn", [("shadow_lawn.svg", lawn())], (0, 0), None, 1))

if __name__ == "__main__":
    write(S)
