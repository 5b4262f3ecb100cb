"""The driving rooms' art: the taxi (four wheel frames), the two pedals, the passengers, the sun,
and the road in repeating tiles (a sky behind the sun, the land in front of it), by day for
DriveHerHome and at sunset for DriveThemHome, with the stops and the homes along it.

Run from anywhere: writes the SVGs into this tree's assets/sprites and prints the sprites.txt rows.
The dog is drawn by tools/art/shadow.py (it stars in ProperShadow too); the teddy bear is the
judgment rooms' own (tools/art of that family).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
from writer import write  # noqa: E402

S = []
TILE = 1000
SPAN = TILE + 2  # each tile overlaps the next by 2 units, so no seam shows between them
ROAD_TOP, ROAD_BOTTOM = 856, 996  # the car's wheels stand at y 868 (the car is at y 788)
ASPHALT = ("#6B6680", "#57526B")
GLASS = "#BFE3F7"


def shadow_of(shape):
    return shape.replace('fill="', 'opacity="0.16" fill="', 1) if shape else ""


# ---- the taxi -------------------------------------------------------------------------------
def wheel(cx, cy, rot):
    out = circle(cx, cy, 34, INK)
    out += circle(cx, cy, 22, C["grey"][2], stroke=INK, sw=4)
    for k in range(4):
        a = math.radians(rot + 45 * k)
        dx, dy = 18 * math.cos(a), 18 * math.sin(a)
        out += path(f"M {f(cx - dx)} {f(cy - dy)} L {f(cx + dx)} {f(cy + dy)}", stroke=C["grey"][1], sw=5)
    out += circle(cx, cy, 7, C["grey"][0], stroke=INK, sw=3)
    return out


def car(frame):
    # 320 x 180, the centre at (160, 90); frames turn the wheels backwards, so the rules'
    # animation speed of -speed / 3 rolls them forward as the car drives right.
    base, shade, light = C["yellow"]
    out = ellipse(160, 166, 140, 12, INK, ' opacity="0.16"')
    body = "M 22 118 Q 20 84 52 80 L 92 76 Q 118 28 150 26 L 214 26 Q 240 28 262 74 L 288 80 Q 306 84 304 118 " \
           "L 302 134 Q 300 146 288 146 L 36 146 Q 24 146 22 134 Z"
    out += path(body, fill=shade)
    out += path("M 22 118 Q 20 84 52 80 L 92 76 Q 118 28 150 26 L 214 26 Q 240 28 262 74 L 288 80 Q 306 84 "
                "304 118 L 303 126 L 22 126 Z", fill=base)
    out += path(body, stroke=INK, sw=6)
    # windows: the rear one glazed, the front one open (the dog leans out of it)
    out += path("M 104 78 Q 124 40 148 38 L 172 38 L 172 78 Z", fill=GLASS, stroke=INK, sw=5)
    out += path("M 184 78 L 184 38 L 210 38 Q 232 40 248 76 Z", fill=GLASS, stroke=INK, sw=5,
                extra=' fill-opacity="0.35"')
    out += path("M 110 70 Q 124 48 140 46", stroke=WHITE, sw=5, extra=' opacity="0.6"')
    # taxi sign, doors, lights, bumper
    out += rect(140, 8, 50, 20, 6, C["gold"][2], stroke=INK, sw=4)
    out += path("M 150 18 H 180", stroke=INK, sw=4)
    out += path("M 178 82 V 138 M 104 84 V 138", stroke=INK, sw=3.5)
    out += path("M 150 98 H 164 M 222 98 H 236", stroke=INK, sw=5)
    out += rect(58, 104, 240, 12, 6, INK, extra=' opacity="0.85"')
    for x in range(70, 290, 24):
        out += rect(x, 104, 12, 12, 0, WHITE)
    out += rect(58, 104, 240, 12, 6, stroke=INK, sw=3)
    out += ellipse(294, 96, 9, 8, "#FFF1AE", f' stroke="{INK}" stroke-width="3"')
    out += rect(22, 90, 10, 14, 4, C["red"][0], stroke=INK, sw=3)
    out += ellipse(120, 60, 20, 6, WHITE, ' opacity="0.45" transform="rotate(-20 120 60)"')
    out += wheel(80, 146, -22.5 * frame) + wheel(244, 146, -22.5 * frame)
    return svg(320, 180, out)


S.append(("spr_car", [(f"car_{i}.svg", car(i)) for i in range(4)], "center", (19, 5, 307, 180), 1))


# ---- pedals -------------------------------------------------------------------------------------
def pedal_go():
    out = glossy_rrect(16, 16, 168, 168, 40, "green")
    out += sticker("M 70 60 L 132 100 L 70 140 Z", w=14)
    out += path("M 70 60 L 132 100 L 70 140 Z", fill=WHITE)
    return svg(200, 206, out)


def pedal_stop():
    pts = [(100 + 86 * math.cos(math.radians(22.5 + 45 * k)), 102 + 86 * math.sin(math.radians(22.5 + 45 * k)))
           for k in range(8)]
    d = poly(pts)
    base, shade, _ = C["red"]
    out = path(d, fill=INK, extra=' opacity="0.16" transform="translate(0 6)"')
    out += path(d, fill=shade)
    out += g(path(d, fill=base), "translate(100 96) scale(0.95) translate(-100 -102)")
    out += path(d, stroke=INK, sw=6)
    out += ellipse(62, 56, 26, 10, WHITE, ' opacity="0.45" transform="rotate(-30 62 56)"')
    out += rect(64, 66, 72, 72, 10, WHITE, stroke=INK, sw=6)
    return svg(200, 206, out)


S.append(("spr_go", [("go.svg", pedal_go())], "center", (13, 13, 187, 187), 1))
S.append(("spr_stop", [("stop.svg", pedal_stop())], "center", (13, 15, 187, 189), 1))


# ---- passengers ------------------------------------------------------------------------------
def person(dress, hair, skin="#F2C9A5", kid=False, bag=None):
    """Side view facing left (the way the car comes from), 100 x 130, feet at the bottom."""
    k = 0.72 if kid else 1.0
    out = ellipse(50, 126, 30 * k, 5, INK, ' opacity="0.16"')
    body = ""
    body += path("M 40 96 V 124 M 58 96 V 124", stroke=INK, sw=9)
    body += path("M 40 96 V 122 M 58 96 V 122", stroke=skin, sw=4)
    body += path("M 34 124 H 44 M 52 124 H 63", stroke=INK, sw=7)
    d = "M 32 100 L 38 52 Q 49 44 60 52 L 68 100 Z"
    base, shade, light = C[dress]
    body += path(d, fill=base, stroke=INK, sw=5)
    body += path("M 35 92 L 66 92", stroke=shade, sw=5)
    body += path("M 42 58 Q 30 70 30 84", stroke=INK, sw=10) + path("M 42 58 Q 30 70 30 84", stroke=skin, sw=5)
    if bag:
        body += rect(56, 66, 20, 18, 5, C[bag][0], stroke=INK, sw=4)
        body += path("M 60 66 Q 66 56 72 66", stroke=INK, sw=3)
    body += circle(48, 34, 16, skin, stroke=INK, sw=5)
    body += path("M 34 34 Q 32 14 50 16 Q 66 16 66 34 Q 66 44 62 52 Q 56 40 58 28 Q 46 30 36 26 Z",
                 fill=hair, stroke=INK, sw=4)
    body += circle(40, 34, 2.6, INK)
    body += path("M 36 42 Q 40 45 44 42", stroke=INK, sw=2.5)
    body += circle(44, 39, 3, "#F7A6A0", extra=' opacity="0.7"')
    if kid:
        return svg(100, 130, out + g(body, f"translate(50 128) scale({k}) translate(-50 -128)"))
    return svg(100, 130, out + body)


S.append(("spr_woman", [("woman.svg", person("purple", "#6B3F2A", bag="gold"))], "center", (24, 14, 78, 130), 1))
S.append(("spr_woman2", [("woman2.svg", person("teal", "#2F2A44"))], "center", (24, 14, 70, 130), 1))
S.append(("spr_kid", [("kid.svg", person("orange", "#E0A514", kid=True))], "center", (31, 45, 64, 130), 1))


def sun(col, rays=True):
    base, shade, light = col
    out = ""
    if rays:
        for k in range(12):
            a = math.radians(30 * k)
            x0, y0 = 90 + 62 * math.cos(a), 90 + 62 * math.sin(a)
            x1, y1 = 90 + 84 * math.cos(a), 90 + 84 * math.sin(a)
            out += path(f"M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}", stroke=INK, sw=13)
            out += path(f"M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}", stroke=base, sw=6)
    out += circle(90, 90, 50, shade) + circle(90, 86, 47, base) + circle(90, 90, 50, stroke=INK, sw=6)
    out += ellipse(72, 70, 16, 8, WHITE, ' opacity="0.5" transform="rotate(-35 72 70)"')
    return svg(180, 180, out)


S.append(("spr_sun", [("sun.svg", sun(C["gold"]))], "center", None, 1))
S.append(("spr_sun_low", [("sun_low.svg", sun(("#FF9A5A", "#E8743A", "#FFD2B3"), rays=False))], "center", None, 1))


# ---- the road, in tiles -----------------------------------------------------------------------
def wave(y0, amp, periods, phase, x0=0, x1=TILE, step=25):
    pts = [(x, y0 + amp * math.sin(2 * math.pi * periods * x / TILE + phase)) for x in range(x0, x1 + 1, step)]
    return pts


def sky(colour, cloud, dots):
    out = rect(0, 0, SPAN, 900, 0, colour)
    for cx, cy, s in ((180, 330, 1.0), (640, 210, 0.8), (880, 420, 0.6)):
        body = ellipse(0, 0, 70, 26, cloud) + circle(-26, -14, 30, cloud) + circle(18, -22, 36, cloud)
        out += g(body, f"translate({cx} {cy}) scale({s})")
    # dot spacings divide the tile, so the pattern runs on across the seams
    for y in range(40, 560, 70):
        for x in range(25 if (y // 70) % 2 else 75, TILE, 100):
            out += circle(x, y, 2.2, dots)
    return svg(SPAN, 900, out)


def land(far, near, verge):
    out = ""
    far_pts = wave(640, 30, 2, 0.6, x1=SPAN, step=2) + [(SPAN, 900), (0, 900)]
    out += path(poly(far_pts), fill=far)
    near_pts = wave(720, 22, 3, 2.1, x1=SPAN, step=2) + [(SPAN, 900), (0, 900)]
    out += path(poly(near_pts), fill=near)
    # roadside trees, spaced so the tile repeats seamlessly
    for tx in (120, 470, 820):
        out += rect(tx - 9, 700, 18, 70, 6, "#9E6840", stroke=INK, sw=4)
        out += circle(tx, 680, 44, C["green"][1]) + circle(tx, 674, 41, C["green"][0])
        out += circle(tx, 680, 44, stroke=INK, sw=5)
        out += ellipse(tx - 16, 660, 12, 6, WHITE, ' opacity="0.45" transform="rotate(-30)"'.replace(
            "rotate(-30)", f"rotate(-30 {tx - 16} 660)"))
    out += rect(0, 770, SPAN, ROAD_TOP - 770, 0, verge)
    out += rect(0, 836, SPAN, 20, 0, C["grey"][2])
    out += path(f"M 0 836 H {SPAN}", stroke=INK, sw=4)
    out += rect(0, ROAD_TOP, SPAN, ROAD_BOTTOM - ROAD_TOP, 0, ASPHALT[0])
    out += rect(0, ROAD_BOTTOM - 16, SPAN, 16, 0, ASPHALT[1])
    for x in range(30, TILE, 125):
        out += rect(x, 922, 64, 9, 4.5, WHITE, extra=' opacity="0.85"')
    out += path(f"M 0 {ROAD_TOP} H {SPAN} M 0 {ROAD_BOTTOM} H {SPAN}", stroke=INK, sw=5)
    out += rect(0, ROAD_BOTTOM + 2, SPAN, 22, 0, C["grey"][2])
    out += path(f"M 0 {ROAD_BOTTOM + 24} H {SPAN}", stroke=INK, sw=4)
    out += rect(0, ROAD_BOTTOM + 26, SPAN, 1280 - ROAD_BOTTOM - 26, 0, BG)
    for y in range(1060, 1280, 64):
        for x in range(25 if (y // 64) % 2 else 75, TILE, 100):
            out += circle(x, y, 2.2, "#E9D9BE")
    return svg(SPAN, 1280, out)


S.append(("spr_road_sky_day", [("road_sky_day.svg", sky("#E8F0FB", WHITE, "#D5E2F3"))], (0, 0), None, 1))
S.append(("spr_road_land_day", [("road_land_day.svg", land("#CFE8C9", "#B4DBA9", "#C4E2B5"))], (0, 0), None, 1))
S.append(("spr_road_sky_dusk", [("road_sky_dusk.svg", sky("#FCE6EE", "#FFF3F7", "#F2CEDB"))], (0, 0), None, 1))
S.append(("spr_road_land_dusk", [("road_land_dusk.svg", land("#C9B7D9", "#B5C9A6", "#BFD3A8"))], (0, 0), None, 1))


def bus_stop():
    # A stop sign on a post, planted where a passenger waits; 90 x 220, the post's foot at the bottom.
    out = ellipse(45, 216, 26, 4, INK, ' opacity="0.16"')
    out += rect(40, 60, 10, 158, 4, C["grey"][1], stroke=INK, sw=4)
    out += circle(45, 48, 38, C["blue"][0], stroke=INK, sw=6)
    out += circle(45, 48, 26, WHITE)
    out += path("M 33 36 H 57 M 45 36 V 62", stroke=C["blue"][1], sw=9)
    return svg(90, 220, out)


def house(wall, roof, door):
    # 360 x 330, the ground at the bottom.
    out = ellipse(180, 326, 170, 8, INK, ' opacity="0.16"')
    out += rect(40, 140, 280, 186, 10, C[wall][0], stroke=INK, sw=6)
    out += rect(40, 300, 280, 26, 0, C[wall][1])
    out += rect(40, 140, 280, 186, 10, stroke=INK, sw=6)
    out += path("M 20 150 L 180 30 L 340 150 Z", fill=C[roof][0], stroke=INK, sw=6)
    out += path("M 60 136 L 180 46 L 300 136", stroke=C[roof][1], sw=6)
    out += rect(236, 60, 34, 56, 4, C["clay"][1], stroke=INK, sw=5)
    out += rect(150, 216, 64, 110, 12, C[door][0], stroke=INK, sw=5)
    out += circle(200, 272, 5, C["gold"][0], stroke=INK, sw=2.5)
    for wx in (70, 248):
        out += rect(wx, 180, 50, 50, 6, "#FFF1AE", stroke=INK, sw=5)
        out += path(f"M {wx + 25} 180 V 230 M {wx} 205 H {wx + 50}", stroke=INK, sw=3.5)
    # a heart on the door: home
    out += path("M 182 246 C 172 234 158 244 170 256 L 182 266 L 194 256 C 206 244 192 234 182 246 Z",
                fill=WHITE, stroke=INK, sw=3.5)
    return svg(360, 330, out)


def flag_post():
    # The end of the road: a chequered flag, 120 x 240.
    out = ellipse(30, 236, 22, 4, INK, ' opacity="0.16"')
    out += rect(24, 20, 12, 216, 5, C["grey"][1], stroke=INK, sw=4)
    out += path("M 36 26 L 112 26 L 112 86 L 36 86 Z", fill=WHITE)
    for r in range(3):
        for c in range(4):
            if (r + c) % 2 == 0:
                out += rect(36 + 19 * c, 26 + 20 * r, 19, 20, 0, INK)
    out += path("M 36 26 L 112 26 L 112 86 L 36 86 Z", stroke=INK, sw=5)
    out += circle(30, 18, 9, C["gold"][0], stroke=INK, sw=4)
    return svg(120, 240, out)


S.append(("spr_bus_stop", [("bus_stop.svg", bus_stop())], "center", None, 1))
S.append(("spr_house_her", [("house_her.svg", house("pink", "red", "purple"))], "center", None, 1))
S.append(("spr_house_them", [("house_them.svg", house("blue", "orange", "teal"))], "center", None, 1))
S.append(("spr_finish_flag", [("finish_flag.svg", flag_post())], "center", None, 1))

if __name__ == "__main__":
    write(S)
