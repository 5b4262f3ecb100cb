from common import *

S = []


def add(name, frames, origin="center", bbox="auto", detail=1):
    S.append((name, frames, origin, bbox, detail))


# --- grade badges ---------------------------------------------------------------
def ribbons(col, spread=26, length=56):
    base, shade, _ = C[col]
    out = ""
    for side in (-1, 1):
        x0 = 80 + side * spread
        pts = [(x0 - 13, 96), (x0 + 13, 96), (x0 + 13 + side * 10, 96 + length),
               (x0 + side * 10, 96 + length - 12), (x0 - 13 + side * 10, 96 + length)]
        out += path(poly(pts), fill=shade, stroke=INK, sw=4)
    return out


def seal_inside(col, r_in, dash_r):
    base, shade, light = C[col]
    out = circle(80, 80, r_in, light, extra=' opacity="0.55"')
    out += circle(80, 80, dash_r, stroke=WHITE, sw=3, extra=' stroke-dasharray="6 5" opacity="0.85"')
    return out


def shaped(d, col, sw=5):
    base, shade, light = C[col]
    out = path(d, fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
    out += path(d, fill=base, stroke=INK, sw=sw)
    return out


def mark(d, w=7, fill="none"):
    out = path(d, fill=fill if fill != "none" else "none", stroke=INK, sw=w + 7)
    out += path(d, fill=fill if fill != "none" else "none", stroke=WHITE, sw=w)
    return out


def solid_mark(d, sw=4):
    return path(d, fill=WHITE, stroke=INK, sw=sw)


ranks = []

# rookie: a plain round seal with a sprout
body = shaped(poly(arc_pts(80, 80, 54, 0, 360, 64)), "clay")
body += seal_inside("clay", 40, 46)
body += path("M 80 106 V 80", stroke=INK, sw=11) + path("M 80 106 V 80", stroke=WHITE, sw=5)
body += solid_mark("M 80 86 C 64 86 54 76 54 62 C 68 62 80 70 80 86 Z")
body += solid_mark("M 80 80 C 94 80 106 70 106 56 C 92 56 80 64 80 80 Z")
body += path("M 62 108 H 98", stroke=INK, sw=5)
ranks.append(("rookie", body))

# curious: a scalloped seal with a magnifying glass
body = shaped(scallop_path(80, 80, 60, 14, 6), "teal")
body += seal_inside("teal", 42, 48)
body += mark("M 88 88 L 106 106", w=10)
body += path(poly(arc_pts(73, 73, 19, 0, 360, 48)), fill=C["teal"][2], stroke=INK, sw=12)
body += path(poly(arc_pts(73, 73, 19, 0, 360, 48)), stroke=WHITE, sw=6)
body += path("M 63 67 C 65 61 70 58 75 58", stroke=WHITE, sw=3, extra=' opacity="0.9"')
ranks.append(("curious", body))

# amateur: a shield with one star
shield = "M 80 16 C 100 26 118 28 136 26 C 136 80 122 118 80 142 C 38 118 24 80 24 26 C 42 28 60 26 80 16 Z"
body = shaped(shield, "green")
inner = "M 80 32 C 96 40 110 42 122 41 C 121 82 110 110 80 128 C 50 110 39 82 38 41 C 50 42 64 40 80 32 Z"
body += path(inner, fill=C["green"][2], extra=' opacity="0.45"')
body += path(inner, stroke=WHITE, sw=3, extra=' stroke-dasharray="6 5" opacity="0.85"')
body += solid_mark(poly(star_pts(80, 80, 30, 13)), sw=5)
ranks.append(("amateur", body))

# serious: a hexagon with a mortarboard
hexa = poly([(80 + 64 * math.cos(math.radians(-90 + 60 * i)), 80 + 64 * math.sin(math.radians(-90 + 60 * i)))
             for i in range(6)])
body = shaped(hexa, "blue", sw=6)
body += seal_inside("blue", 44, 50)
body += solid_mark("M 62 78 V 94 C 70 102 90 102 98 94 V 78 Z")
body += solid_mark(poly([(80, 56), (114, 72), (80, 88), (46, 72)]))
body += path("M 106 76 V 96", stroke=INK, sw=4) + circle(106, 99, 5, C["gold"][0], INK, 3)
ranks.append(("serious", body))

# pro: a rosette with ribbons and a lightning bolt
body = ribbons("purple")
body += shaped(scallop_path(80, 72, 62, 18, 7), "purple")
body += circle(80, 72, 44, C["purple"][2], extra=' opacity="0.55"')
body += circle(80, 72, 50, stroke=WHITE, sw=3, extra=' stroke-dasharray="6 5" opacity="0.85"')
body += solid_mark(poly([(88, 40), (60, 78), (78, 78), (70, 106), (102, 64), (84, 64), (94, 40)]), sw=5)
ranks.append(("pro", body))

# master: a pointed burst with ribbons and a crown
body = ribbons("red", spread=30)
body += shaped(poly(burst_pts(80, 72, 66, 54, 16)), "red")
body += circle(80, 72, 42, C["red"][2], extra=' opacity="0.5"')
body += circle(80, 72, 47, stroke=WHITE, sw=3, extra=' stroke-dasharray="6 5" opacity="0.85"')
crown = poly([(54, 92), (50, 56), (66, 72), (80, 48), (94, 72), (110, 56), (106, 92)])
body += solid_mark(crown, sw=5)
body += path("M 56 86 H 104", stroke=INK, sw=3.5)
for x in (66, 80, 94):
    body += circle(x, 78, 3.5, C["red"][0])
ranks.append(("master", body))

# genius: a gold burst on rays, a laurel, ribbons, a light bulb and sparkles
body = ""
for i in range(12):
    a0 = 30 * i
    pts = arc_pts(80, 72, 80, a0, a0 + 12, 4)
    body += path(poly([(80, 72)] + pts), fill=C["gold"][2], extra=' opacity="0.9"')
body += ribbons("red", spread=28)
for side in (-1, 1):
    for k in range(6):
        a = math.radians(90 + side * (46 + k * 17))
        x, y = 80 + 64 * math.cos(a), 72 + 64 * math.sin(a)
        rot = math.degrees(a) + side * 28
        body += ellipse(0, 0, 5.5, 12, C["green"][0],
                        f' stroke="{INK}" stroke-width="3" transform="translate({f(x)} {f(y)}) rotate({f(rot)})"')
body += shaped(poly(burst_pts(80, 72, 60, 50, 20)), "gold")
body += circle(80, 72, 39, C["gold"][2], extra=' opacity="0.6"')
body += circle(80, 72, 44, stroke=WHITE, sw=3, extra=' stroke-dasharray="6 5" opacity="0.9"')
bulb = "M 70 86 C 70 78 62 74 62 64 C 62 53 70 46 80 46 C 90 46 98 53 98 64 C 98 74 90 78 90 86 Z"
body += solid_mark(bulb, sw=5)
body += path("M 70 92 H 90 M 72 99 H 88", stroke=INK, sw=5)
body += path("M 74 70 L 78 62 L 82 70 L 86 62", stroke=C["gold"][1], sw=3)
for sx, sy, r in [(30, 22, 11), (132, 26, 9), (140, 112, 7)]:
    body += path(poly(star_pts(sx, sy, r, r * 0.32, 4)), fill=WHITE, stroke=INK, sw=2.5)
ranks.append(("genius", body))

# Drawn on a 160 grid and shown at 80 units: stamped down at twice its size, a
# badge then fits between "YOUR GRADE" and the bonus lines of the results screen.
def badge_svg(body, size=80):
    return svg(160, 160, body).replace('width="160" height="160"', f'width="{size}" height="{size}"', 1)


for nm, body in ranks:
    add(f"spr_rank_{nm}", [(f"rank_{nm}.svg", badge_svg(body))], detail=3)

# --- smoke ------------------------------------------------------------------------
puffs = [(80, 86, 40), (46, 92, 28), (114, 92, 28), (60, 60, 28), (100, 58, 30), (80, 46, 24),
         (32, 110, 18), (128, 110, 18), (80, 116, 26), (56, 118, 20), (104, 118, 20)]
body = "".join(circle(x, y, r, "#CFC8DC", extra=' stroke="#CFC8DC" stroke-width="8"') for x, y, r in puffs)
body += "".join(circle(x, y, r, "#E6E2EE") for x, y, r in puffs)
body += "".join(circle(x, y - 5, r * 0.9, "#F6F4FA") for x, y, r in puffs)
body += ellipse(62, 52, 12, 6, WHITE, ' opacity="0.8" transform="rotate(-25 62 52)"')
add("spr_smoke", [("smoke.svg", svg(160, 160, body))], detail=3)

# --- full-screen plains -------------------------------------------------------------------
add("spr_white", [("white.svg", svg(800, 1280, rect(0, 0, 800, 1280, 0, "#FFFFFF")))], origin=(0, 0), bbox=None)
add("spr_black", [("black.svg", svg(800, 1280, rect(0, 0, 800, 1280, 0, "#000000")))], origin=(0, 0), bbox=None)

# --- title lettering ------------------------------------------------------------------
GLYPH = {
    "T": (64, "M 0 0 H 64 M 32 0 V 90"),
    "R": (58, "M 0 90 V 0 H 28 C 60 0 60 48 28 48 H 0 M 30 48 L 56 90"),
    "I": (0, "M 0 0 V 90"),
    "C": (60, "M 55.3 12.1 A 30 45 0 1 0 55.3 77.9"),
    "K": (56, "M 0 0 V 90 M 54 0 L 4 52 M 20 38 L 56 90"),
    "O": (64, "M 32 0 A 32 45 0 0 1 32 90 A 32 45 0 0 1 32 0 Z"),
    "M": (72, "M 0 90 V 0 L 36 56 L 72 0 V 90"),
    "S": (56, "M 52 16 C 44 0 6 -2 4 22 C 2 44 54 40 54 66 C 54 92 10 94 2 74"),
}
GAP = 32


def word(text, cols, tilts, lifts):
    widths = [GLYPH[ch][0] for ch in text]
    total = sum(widths) + GAP * (len(text) - 1)
    shadow, ink, paint, shine = "", "", "", ""
    x = -total / 2
    for ch, col, tilt, lift in zip(text, cols, tilts, lifts):
        w, d = GLYPH[ch]
        t = f"translate({f(x)} {f(-45 + lift)}) rotate({tilt} {f(w / 2)} 45)"
        shadow += path(d, stroke=INK, sw=34, extra=f' opacity="0.18" transform="translate(4 6) {t}"')
        ink += path(d, stroke=INK, sw=34, extra=f' transform="{t}"')
        paint += path(d, stroke=C[col][0], sw=20, extra=f' transform="{t}"')
        shine += path(d, stroke=WHITE, sw=5, extra=f' opacity="0.35" transform="translate(-3 -3) {t}"')
        x += w + GAP
    return shadow + ink + paint + shine, total


top, wt = word("TRICK", ["red", "orange", "yellow", "green", "blue"], [-6, 4, -3, 5, -4], [4, -4, 2, -3, 3])
bot, wb = word("ROOMS", ["purple", "pink", "teal", "orange", "blue"], [5, -4, 3, -5, 4], [-3, 3, -4, 2, -2])
body = g(top, "translate(300 70) scale(0.92)") + g(bot, "translate(300 192) scale(0.92)")
add("spr_title", [("title.svg", svg(600, 260, body))], detail=2)

body = path("M 45 16 L 45 66", stroke=INK, sw=36, extra=' opacity="0.18" transform="translate(4 6)"')
body += circle(45, 92, 13, INK, extra=' opacity="0.18" transform="translate(4 6)"')
body += path("M 45 16 L 45 66", stroke=INK, sw=36) + path("M 45 16 L 45 66", stroke=C["pink"][0], sw=22)
body += circle(45, 92, 12, C["pink"][0], INK, 6)
body += path("M 40 18 L 40 40", stroke=WHITE, sw=5, extra=' opacity="0.5"')
add("spr_title_e", [("title_e.svg", svg(90, 110, body))], detail=2)

# --- brain and its light ------------------------------------------------------------------
lobes = [(42, 72, 26), (62, 54, 26), (98, 54, 26), (118, 72, 26), (132, 96, 20), (112, 116, 20),
         (80, 118, 22), (48, 116, 20), (28, 96, 20), (80, 86, 40)]
body = "".join(circle(x, y + 4, r, INK, extra=f' stroke="{INK}" stroke-width="10" opacity="0.16"') for x, y, r in lobes)
body += "".join(circle(x, y, r, INK, extra=f' stroke="{INK}" stroke-width="10"') for x, y, r in lobes)
body += "".join(circle(x, y, r, "#FF9EC4") for x, y, r in lobes)
body += "".join(circle(x, y - 4, r * 0.86, "#FFB6D3") for x, y, r in lobes[:4])
folds = ["M 80 34 C 74 48 86 58 78 72", "M 40 60 C 50 58 56 64 54 74", "M 120 60 C 110 58 104 64 106 74",
         "M 24 96 C 32 90 40 94 42 102", "M 136 96 C 128 90 120 94 118 102", "M 60 36 C 64 44 60 50 66 56",
         "M 100 36 C 96 44 100 50 94 56"]
for d in folds:
    body += path(d, stroke="#D65A92", sw=4)
for x in (64, 96):
    body += ellipse(x, 92, 6, 8, INK) + circle(x + 2, 89, 2.2, WHITE)
body += path("M 70 106 Q 80 114 90 106", stroke=INK, sw=4)
body += ellipse(52, 104, 7, 4, "#FF6F9F", ' opacity="0.6"') + ellipse(108, 104, 7, 4, "#FF6F9F", ' opacity="0.6"')
body += ellipse(48, 60, 9, 5, WHITE, ' opacity="0.5" transform="rotate(-30 48 60)"')
body = g(body, "translate(80 70) scale(0.94) translate(-80 -74)")
add("spr_brain", [("brain.svg", svg(160, 140, body))], detail=2)

# the socket of the brain's light bulb: sits on the top of the brain when drawn at the brain's position
body = rect(70, 6, 20, 24, 4, "#C9C4D3", INK, 4)
body += path("M 71 14 H 89 M 71 21 H 89", stroke=INK, sw=3)
body += rect(66, 24, 28, 8, 4, "#8C879A", INK, 4)
add("spr_brain_light_base", [("brain_light_base.svg", svg(160, 140, body))], detail=2)

frames = []
glass = "M 22 48 C 22 40 12 36 12 24 C 12 13 20 6 30 6 C 40 6 48 13 48 24 C 48 36 38 40 38 48 Z"
for k, (glow, ray) in enumerate([(0.35, 4), (0.55, 7), (0.8, 10), (0.55, 7)]):
    body = circle(30, 24, 22 + ray * 0.6, "#FFF1A0", extra=f' opacity="{glow * 0.6:.2f}"')
    for i in range(8):
        a = math.radians(-90 + 45 * i + (22.5 if k % 2 else 0))
        if math.sin(a) > 0.6:
            continue
        r0, r1 = 22, 22 + ray
        body += path(f"M {f(30 + r0 * math.cos(a))} {f(24 + r0 * math.sin(a))} "
                     f"L {f(30 + r1 * math.cos(a))} {f(24 + r1 * math.sin(a))}",
                     stroke=C["gold"][1], sw=3.5, extra=f' opacity="{min(1, glow + 0.2):.2f}"')
    body += path(glass, fill=C["yellow"][0] if k != 2 else "#FFE77A", stroke=INK, sw=3.5)
    body += path("M 24 36 L 27 28 L 30 34 L 33 28 L 36 36", stroke=C["orange"][1], sw=2.5)
    body += ellipse(22, 18, 4, 7, WHITE, ' opacity="0.7" transform="rotate(25 22 18)"')
    body += rect(22, 48, 16, 8, 3, "#C9C4D3", INK, 3)
    frames.append((f"brain_light_on_{k}.svg", svg(60, 60, body)))
add("spr_brain_light_on", frames, bbox=None, detail=2)

# --- round menu and link buttons ---------------------------------------------------------------
def ui(rim, icon):
    return svg(90, 90, ui_disc(45, 45, 38, rim) + icon)


def ink(d, w=6, fill="none"):
    return path(d, fill=fill, stroke=INK, sw=w)


icons = {}
icons["rate"] = ("pink", path(poly(star_pts(45, 47, 22, 10)), fill=C["gold"][0], stroke=INK, sw=5))
tag = ink("M 28 30 H 62 C 66 30 68 32 68 36 V 54 C 68 58 66 60 62 60 H 28 C 24 60 22 58 22 54 V 36 "
          "C 22 32 24 30 28 30 Z", 4.5, fill="#FFFFFF")
tag += ink("M 29 53 L 36 37 L 43 53 M 31.5 48 H 40.5", 4.5)
tag += ink("M 50 37 V 53 H 53 C 62 53 62 37 53 37 Z", 4.5)
slash = path("M 24 66 L 66 24", stroke=INK, sw=12) + path("M 24 66 L 66 24", stroke=C["red"][0], sw=6)
mega = tag
icons["ad"] = ("red", mega + slash)
icons["about"] = ("blue", circle(45, 29, 5.5, INK) + ink("M 39 41 H 46 V 62 M 38 62 H 54", 7))
doc = (ink("M 31 22 H 52 L 61 31 V 68 H 31 Z", 5, fill="#FFFFFF") + ink("M 52 22 V 31 H 61", 4)
       + ink("M 38 41 H 54 M 38 50 H 54 M 38 59 H 48", 4))
icons["eula"] = ("teal", doc)
bubble = ink("M 24 30 C 24 25 28 22 33 22 H 57 C 62 22 66 25 66 30 V 50 C 66 55 62 58 57 58 H 40 L 29 68 V 58 "
             "C 26 58 24 55 24 50 Z", 5, fill=C["blue"][2])
bubble += circle(35, 40, 3.5, INK) + circle(45, 40, 3.5, INK) + circle(55, 40, 3.5, INK)
icons["twitter"] = ("blue", bubble)
people = (circle(56, 34, 8, C["purple"][2], INK, 4) + ink("M 42 62 C 42 50 48 45 56 45 C 64 45 70 50 70 62 Z", 4, fill=C["purple"][2])
          + circle(36, 36, 9, "#FFFFFF", INK, 4) + ink("M 20 66 C 20 52 27 47 36 47 C 45 47 52 52 52 66 Z", 4, fill="#FFFFFF"))
icons["facebook"] = ("purple", people)
trophy = (ink("M 28 24 H 54 V 34 C 54 44 48 50 41 50 C 34 50 28 44 28 34 Z", 4, fill=C["gold"][0])
          + ink("M 28 28 H 22 C 22 36 25 40 30 41 M 54 28 H 60 C 60 36 57 40 52 41", 3.5)
          + ink("M 41 50 V 57 M 32 60 H 50", 5))
redo = (circle(60, 60, 13, "#FFFFFF", INK, 3) + circ_arrow(60, 60, 7, 3.5, a0=-40, a1=220, head=5))
icons["reset_score"] = ("orange", trophy + redo)
medal = (ink("M 32 18 L 40 34 M 50 18 L 42 34", 6) + circle(41, 44, 13, C["gold"][0], INK, 4)
         + path(poly(star_pts(41, 45, 7, 3)), fill=WHITE, stroke=INK, sw=2))
icons["reset_achievements"] = ("orange", medal + redo)
icons["home_menu"] = ("green", ink("M 64 45 H 30 M 42 31 L 27 45 L 42 59", 8))

for nm, (rim, icon) in icons.items():
    add(f"spr_{nm}", [(f"{nm}.svg", ui(rim, icon))], detail=2)

# --- achievement marks -----------------------------------------------------------------------
body = circle(20, 20, 16, C["green"][0], INK, 3) + path("M 12.5 20.5 L 18 26 L 28 14.5", stroke=WHITE, sw=4.5)
add("spr_achievement_done", [("achievement_done.svg", svg(40, 40, body))])
body = circle(20, 20, 15.5, "#F4EFE6", "#9E99AA", 3)
add("spr_achievement_notdone", [("achievement_notdone.svg", svg(40, 40, body))])


# --- robot mascot: logo and the running figure ------------------------------------------------------
ROBOT = "#7FC4F5"
ROBOT_DARK = "#4E97D6"
GLOW = "#7FF0D8"


def robot_head(s, cx, cy, blink=False):
    out = ""
    out += path(f"M {f(cx)} {f(cy - 40 * s)} V {f(cy - 56 * s)}", stroke=INK, sw=5 * s)
    out += circle(cx, cy - 62 * s, 8 * s, C["pink"][0], INK, 4 * s)
    for side in (-1, 1):
        out += rect(cx + side * 52 * s - 7 * s, cy - 15 * s, 14 * s, 30 * s, 6 * s, C["grey"][0], INK, 4 * s)
    out += rect(cx - 50 * s, cy - 40 * s, 100 * s, 80 * s, 24 * s, ROBOT_DARK)
    out += rect(cx - 50 * s, cy - 40 * s, 100 * s, 74 * s, 24 * s, ROBOT)
    out += rect(cx - 50 * s, cy - 40 * s, 100 * s, 80 * s, 24 * s, stroke=INK, sw=5 * s)
    out += rect(cx - 36 * s, cy - 25 * s, 72 * s, 48 * s, 15 * s, INK)
    for side in (-1, 1):
        out += ellipse(cx + side * 16 * s, cy - 5 * s, 7 * s, 9 * s, GLOW)
    out += path(f"M {f(cx - 12 * s)} {f(cy + 9 * s)} Q {f(cx)} {f(cy + 17 * s)} {f(cx + 12 * s)} {f(cy + 9 * s)}",
                stroke=GLOW, sw=4 * s)
    out += ellipse(0, 0, 14 * s, 5 * s, WHITE,
                   f' opacity="0.5" transform="translate({f(cx - 26 * s)} {f(cy - 31 * s)}) rotate(-15)"')
    return out


body = circle(150, 150, 140, C["orange"][0])
body += circle(150, 150, 122, "#FFFDF7")
body += circle(150, 150, 140, stroke=INK, sw=6)
body += circle(150, 150, 122, stroke=INK, sw=3, extra=' opacity="0.25"')
for i in range(12):
    a = math.radians(15 + 30 * i)
    body += circle(150 + 131 * math.cos(a), 150 + 131 * math.sin(a), 3, "#FFFDF7", extra=' opacity="0.8"')
body += ellipse(150, 232, 74, 10, INK, ' opacity="0.12"')
body += robot_head(1.75, 150, 162)
add("spr_logo", [("logo.svg", svg(300, 300, body))], detail=2)


def limb(pts, col, w=7):
    d = poly(pts, close=False)
    return path(d, stroke=INK, sw=w + 6) + path(d, stroke=col, sw=w)


frames = []
for i in range(6):
    p = 2 * math.pi * i / 6
    bob = -3 * abs(math.sin(p))
    parts = {}
    for side, q in (("far", p + math.pi), ("near", p)):
        th = math.radians(40 * math.sin(q))
        fl = math.radians(18 + 62 * max(0.0, math.cos(q)) + 12 * max(0.0, -math.sin(q)))
        hip = (60, 98 + bob)
        knee = (hip[0] + 25 * math.sin(th), hip[1] + 25 * math.cos(th))
        sa = th - fl
        foot = (knee[0] + 25 * math.sin(sa), knee[1] + 25 * math.cos(sa))
        toe = (foot[0] + 9 * math.cos(sa), foot[1] - 9 * math.sin(sa))
        col = ROBOT if side == "near" else ROBOT_DARK
        leg = limb([hip, knee, foot], col, 8) + limb([foot, toe], INK, 5)
        al = math.radians(-55 * math.sin(q))
        sh = (60, 68 + bob)
        elbow = (sh[0] + 20 * math.sin(al), sh[1] + 20 * math.cos(al))
        fa = al + math.radians(100)
        hand = (elbow[0] + 17 * math.sin(fa), elbow[1] + 17 * math.cos(fa))
        arm = limb([sh, elbow, hand], col, 6) + circle(hand[0], hand[1], 4.5, C["grey"][0], INK, 3)
        parts[side] = (leg, arm)
    body = ellipse(60, 154, 26, 4, INK, ' opacity="0.14"')
    body += parts["far"][1] + parts["far"][0]
    body += rect(54, 46 + bob, 12, 14, 3, C["grey"][0], INK, 3)
    body += rect(44, 58 + bob, 32, 44, 12, ROBOT, INK, 4)
    body += rect(50, 70 + bob, 20, 14, 5, INK)
    body += circle(55, 77 + bob, 2.6, GLOW) + circle(65, 77 + bob, 2.6, C["pink"][0])
    body += g(robot_head(0.42, 0, 0), f"translate(63 {f(38 + bob)}) rotate(6)")
    body += parts["near"][0] + parts["near"][1]
    frames.append((f"run_cycle_{i}.svg", svg(120, 160, body)))
add("spr_run_cycle", frames, bbox=None)

# --- laser -----------------------------------------------------------------------------------------
body = rect(0, 0, 20, 8, 0, "#FF2D55", extra=' opacity="0.4"')
body += rect(0, 1.5, 20, 5, 0, "#F0184A")
body += rect(0, 3.2, 20, 1.6, 0, "#FFD3DE")
add("spr_laser", [("laser.svg", svg(20, 8, body))], origin=(0, 4), bbox=None)
