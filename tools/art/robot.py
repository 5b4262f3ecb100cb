"""BuildARobot's art: our robot in four parts and the dotted outline they fill.

Each part is drawn about its snap point, so the outline is the same silhouettes laid out at
the snap points: head (405, 555), body (405, 685), left arm (306, 640), right arm (511, 640).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F401,F403
import emit  # noqa: E402

S = []
BOT = ("#7FC4F5", "#4E97D6", "#D3ECFD")
GLOW = "#7FF0D8"


def add(name, frames, origin="center", bbox="auto", detail=1):
    S.append((name, frames, origin, bbox, detail))


def T(d, dx, dy):
    return g(d, f"translate({f(dx)} {f(dy)})")


# Silhouettes in coordinates about each part's snap point.
HEAD = "M -60 -42 C -60 -52 -52 -50 -42 -50 H 42 C 52 -50 60 -52 60 -42 V 34 C 60 44 52 50 42 50 H -42 C -52 50 -60 44 -60 34 Z"
BODY = "M -70 -62 C -70 -68 -64 -70 -58 -70 H 58 C 64 -70 70 -68 70 -62 V 56 C 70 66 62 72 52 72 H -52 C -62 72 -70 66 -70 56 Z"
LEGS = "M -46 72 V 120 C -46 126 -42 128 -36 128 H -14 C -8 128 -4 126 -4 120 V 72 M 4 72 V 120 C 4 126 8 128 14 128 H 36 C 42 128 46 126 46 120 V 72"
LEGS_FILL = ["M -44 70 H -6 V 122 H -44 Z", "M 6 70 H 44 V 122 H 6 Z"]
# Left arm, raised: from the shoulder at (30, 15) up and out to a claw near (-14, -58).
ARM = "M 30 15 C 4 12 -16 -4 -16 -40"


def head_art():
    out = path(HEAD, fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
    # antenna
    out += path("M 0 -50 V -74", stroke=INK, sw=10) + path("M 0 -50 V -74", stroke=C["grey"][0], sw=4)
    out += circle(0, -80, 10, GLOW, INK, 5)
    # ears
    for sx in (-1, 1):
        out += rect(sx * 60 - 9, -16, 18, 32, 6, C["grey"][0], INK, 5)
    out += path(HEAD, fill=BOT[1]) + path(HEAD.replace("V 34", "V 26"), fill=BOT[0])
    out += path(HEAD, stroke=INK, sw=6)
    # visor with two glowing eyes and a smile
    out += rect(-42, -32, 84, 44, 18, "#2F3A5E", INK, 5)
    out += circle(-18, -10, 9, GLOW) + circle(18, -10, 9, GLOW)
    out += circle(-21, -13, 3, WHITE) + circle(15, -13, 3, WHITE)
    out += path("M -16 28 C -8 36 8 36 16 28", stroke=INK, sw=5)
    out += ellipse(-38, -40, 12, 5, WHITE, ' opacity="0.5" transform="rotate(-12 -38 -40)"')
    return out


def body_art():
    out = path(BODY, fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
    out += rect(-18, -80, 36, 14, 5, C["grey"][0], INK, 5)  # neck
    for d in LEGS_FILL:
        out += path(d, fill=C["grey"][0])
    out += path(LEGS, stroke=INK, sw=6)
    for sx in (-1, 1):
        out += rect(sx * 25 - 26, 114, 52, 20, 9, BOT[1], INK, 5)  # feet
    out += path(BODY, fill=BOT[1]) + path(BODY.replace("V 56", "V 46"), fill=BOT[0])
    out += path(BODY, stroke=INK, sw=6)
    # chest screen with a heart, and two buttons
    out += rect(-40, -46, 80, 56, 12, "#2F3A5E", INK, 5)
    out += path("M 0 -4 C -22 -18 -16 -36 0 -28 C 16 -36 22 -18 0 -4 Z", fill=C["pink"][0], stroke=WHITE, sw=2)
    out += circle(-22, 38, 8, C["gold"][0], INK, 4) + circle(0, 38, 8, C["red"][0], INK, 4) + circle(22, 38, 8, C["green"][0], INK, 4)
    out += ellipse(-46, -54, 14, 5, WHITE, ' opacity="0.5" transform="rotate(-10 -46 -54)"')
    return out


def arm_art():
    out = path(ARM, stroke=INK, sw=30, extra=' opacity="0.16" transform="translate(0 5)"')
    out += path(ARM, stroke=INK, sw=30) + path(ARM, stroke=C["grey"][0], sw=18)
    for t in (0.3, 0.6):  # joints of the flexible arm
        x = 30 - (46 * t)
        y = 15 - 40 * t * t - 10 * t
        out += circle(x, y, 6, C["grey"][1])
    out += circle(30, 15, 16, BOT[0], INK, 5)  # shoulder
    # claw
    out += path("M -30 -52 C -36 -70 -24 -82 -14 -76 M 2 -52 C 8 -70 -4 -82 -14 -76", stroke=INK, sw=16)
    out += path("M -30 -52 C -36 -70 -24 -82 -14 -76 M 2 -52 C 8 -70 -4 -82 -14 -76", stroke=BOT[0], sw=7)
    out += circle(-14, -46, 14, BOT[1], INK, 5)
    return out


add("spr_droid_head", [("droid_head.svg", svg(150, 190, T(head_art(), 75, 100)))], origin=(75, 100))
add("spr_droid_body", [("droid_body.svg", svg(170, 240, T(body_art(), 85, 90)))], origin=(85, 90))
add("spr_droid_l_arm", [("droid_l_arm.svg", svg(110, 150, T(arm_art(), 60, 90)))], origin=(60, 90))
add("spr_droid_r_arm", [("droid_r_arm.svg", svg(110, 150, g(arm_art(), "translate(50 90) scale(-1 1)")))],
    origin=(50, 90))

# The outline, drawn about the body's snap point (405, 685).
DASH = f' stroke-dasharray="12 10" opacity="0.5"'
out = ""
for d, (x, y) in [(HEAD, (405, 555)), (BODY, (405, 685))]:
    out += T(path(d, stroke=INK, sw=5, extra=DASH), x - 405, y - 685)
out += T(path("M -46 72 V 128 H -4 V 72 M 4 72 V 128 H 46 V 72", stroke=INK, sw=5, extra=DASH), 0, 0)
out += T(path("M 0 -50 V -86", stroke=INK, sw=5, extra=DASH), 0, 555 - 685)


def arm_outline(r=16):
    """The arm's silhouette: its centre curve widened by r on both sides, round at the ends."""
    import math
    p0, p1, p2, p3 = (30, 15), (4, 12), (-16, -4), (-16, -52)
    pts = []
    for i in range(25):
        t = i / 24
        a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        (xa, ya), (xb, yb) = pts[max(0, i - 1)], pts[min(len(pts) - 1, i + 1)]
        n = math.hypot(xb - xa, yb - ya)
        nx, ny = -(yb - ya) / n, (xb - xa) / n
        left.append((x + nx * r, y + ny * r))
        right.append((x - nx * r, y - ny * r))
    d = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in left)
    d += f" A {r} {r} 0 0 1 " + f"{f(right[-1][0])} {f(right[-1][1])}"
    d += " L " + " L ".join(f"{f(x)} {f(y)}" for x, y in reversed(right))
    d += f" A {r} {r} 0 0 1 " + f"{f(left[0][0])} {f(left[0][1])} Z"
    return d


for x, sx in [(306, 1), (511, -1)]:
    out += g(path(arm_outline(), stroke=INK, sw=5, extra=DASH) +
             path("M -30 -52 C -36 -70 -24 -82 -14 -76 M 2 -52 C 8 -70 -4 -82 -14 -76", stroke=INK, sw=5, extra=DASH),
             f"translate({x - 405} {640 - 685}) scale({sx} 1)")
add("spr_droid_dotted_line", [("droid_dotted_line.svg", svg(360, 420, T(out, 180, 240)))], origin=(180, 240), bbox=None)

if __name__ == "__main__":
    emit.write(S, "/tmp/art/robot")
