from common import *

S = []  # (name, [(file, svgtext)], origin, bbox, detail)


def add(name, frames, origin="center", bbox="auto", detail=1):
    S.append((name, frames, origin, bbox, detail))


# --- coloured buttons -------------------------------------------------------
for col, ch in [("blue", "B"), ("green", "G"), ("red", "R"), ("pink", "P"), ("yellow", "Y")]:
    body = glossy_disc(90, 90, 80, col)
    body += letter(ch, 90, 92, 1.28, w=14)
    add(f"spr_button_{col}", [(f"button_{col}.svg", svg(180, 180, body))], bbox=(7, 7, 173, 173))

# --- squares ----------------------------------------------------------------
# The big square's mark is a square frame: it belongs in the dotted square.
body = glossy_rrect(10, 10, 180, 180, 26, "teal")
body += g(sticker("M -30 -30 H 30 V 30 H -30 Z", w=14), "translate(100 102)")
add("spr_square_big", [("square_big.svg", svg(200, 200, body))], bbox=(7, 7, 193, 193))

body = glossy_rrect(10, 10, 100, 100, 18, "red")
body += letter("R", 60, 61, 0.95, w=11)
add("spr_square_red", [("square_red.svg", svg(120, 120, body))], bbox=(7, 7, 113, 113))

# --- target outlines ----------------------------------------------------------
body = circle(92, 92, 86, stroke=INK, sw=5, extra=' stroke-dasharray="14.56 10" stroke-linecap="round" opacity="0.55"')
add("spr_dotted_circle", [("dotted_circle.svg", svg(184, 184, body))], bbox=(4, 4, 180, 180))

body = rect(6, 6, 192, 192, 30, stroke=INK, sw=5,
            extra=' stroke-dasharray="13.88 10" stroke-linecap="round" opacity="0.55"')
add("spr_dotted_square", [("dotted_square.svg", svg(204, 204, body))], bbox=(4, 4, 200, 200))

# --- flame --------------------------------------------------------------------
outer = ("M 60 8 C 70 34 104 56 104 100 C 104 132 84 152 60 152 C 36 152 16 132 16 100 "
         "C 16 78 28 64 38 48 C 42 62 48 70 54 74 C 50 52 52 30 60 8 Z")
mid = ("M 62 52 C 70 72 90 86 90 110 C 90 130 76 142 60 142 C 44 142 30 130 30 112 "
       "C 30 96 40 88 46 78 C 50 90 56 94 60 96 C 58 80 58 66 62 52 Z")
core = "M 60 96 C 66 108 76 116 76 126 C 76 136 68 142 60 142 C 52 142 44 136 44 126 C 44 116 54 108 60 96 Z"
body = path(outer, fill="#FF6A2B")
body += path(mid, fill="#FFA235")
body += path(core, fill="#FFE36B")
body += path(outer, stroke=INK, sw=5)
body += ellipse(0, 0, 7, 16, WHITE, ' opacity="0.4" transform="translate(34 104) rotate(15)"')
add("spr_flame", [("flame.svg", svg(120, 160, body))])

# --- faces --------------------------------------------------------------------
def face_base():
    return glossy_disc(110, 110, 96, "yellow", shadow=True)


def eyes(y=94):
    out = ""
    for x in (78, 142):
        out += ellipse(x, y, 10, 14, INK)
        out += circle(x + 3, y - 5, 3.5, WHITE)
    return out


cheeks = (ellipse(56, 128, 13, 8, "#FF8FA3", ' opacity="0.55"') +
          ellipse(164, 128, 13, 8, "#FF8FA3", ' opacity="0.55"'))

body = face_base() + eyes() + cheeks
body += path("M 70 132 Q 110 172 150 132", stroke=INK, sw=9)
add("spr_happy", [("happy.svg", svg(220, 220, body))], bbox=(11, 11, 209, 209))

body = face_base() + eyes(98)
body += path("M 58 70 L 90 62", stroke=INK, sw=7) + path("M 130 62 L 162 70", stroke=INK, sw=7)
body += path("M 74 162 Q 110 128 146 162", stroke=INK, sw=9)
tear = "M 66 116 C 72 126 76 132 76 138 C 76 144 71 148 66 148 C 61 148 56 144 56 138 C 56 132 60 126 66 116 Z"
body += path(tear, fill="#7CC4FF", stroke=INK, sw=4)
add("spr_sad", [("sad.svg", svg(220, 220, body))], bbox=(11, 11, 209, 209))

body = face_base() + cheeks
# sunglasses
lens_l = "M 44 78 H 102 V 92 C 102 112 90 122 74 122 C 56 122 44 110 44 92 Z"
lens_r = "M 118 78 H 176 V 92 C 176 110 164 122 146 122 C 130 122 118 112 118 92 Z"
body += path("M 30 84 L 44 80 M 176 80 L 190 84", stroke=INK, sw=7)
body += path("M 100 84 Q 110 78 120 84", stroke=INK, sw=7)
body += path(lens_l, fill=INK, stroke=INK, sw=5) + path(lens_r, fill=INK, stroke=INK, sw=5)
body += path("M 54 88 L 70 88 L 56 104 Z", fill=WHITE, extra=' opacity="0.5"')
body += path("M 128 88 L 144 88 L 130 104 Z", fill=WHITE, extra=' opacity="0.5"')
# open grin
grin = "M 60 134 H 160 C 158 168 136 186 110 186 C 84 186 62 168 60 134 Z"
body += path(grin, fill="#7A2231")
body += path("M 84 176 C 92 166 128 166 136 176 C 128 184 92 184 84 176 Z", fill="#FF7F8E")
body += path("M 64 134 H 156 C 155 142 153 146 150 148 H 70 C 67 146 65 142 64 134 Z", fill=WHITE)
body += path(grin, stroke=INK, sw=7)
# sparkles
for sx, sy, r in [(196, 36, 14), (24, 44, 10), (200, 168, 9)]:
    pts = star_pts(sx, sy, r, r * 0.32, 4)
    body += path(poly(pts), fill="#FFF6B0", stroke=INK, sw=3)
add("spr_happy2", [("happy2.svg", svg(220, 220, body))], bbox=(11, 11, 209, 209))

# --- tutorial arrow (points right, bobs along its direction) -------------------
frames = []
for i, dx in enumerate([0, 8, 16, 8]):
    x0 = 12 + dx
    shape = poly([(x0, 48), (x0 + 42, 48), (x0 + 42, 28), (x0 + 78, 60),
                  (x0 + 42, 92), (x0 + 42, 72), (x0, 72)])
    body = path(shape, fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
    body += path(shape, fill=C["orange"][0], stroke=INK, sw=5)
    body += path(f"M {x0 + 6} 54 H {x0 + 46} M {x0 + 48} 40 L {x0 + 62} 52", stroke=WHITE, sw=4,
                 extra=' opacity="0.55"')
    frames.append((f"tut_arrow_{i}.svg", svg(120, 120, body)))
add("spr_tut_arrow", frames, bbox=None)

# --- Slide's pads ---------------------------------------------------------------
def pad(rim, rim_dark, well, well_dark):
    out = circle(75, 75, 70, rim)
    out += circle(75, 75, 70, stroke=INK, sw=5)
    out += circle(75, 75, 52, well_dark, stroke=rim_dark, sw=4)
    out += circle(75, 81, 47, well)
    return out


body = pad("#EDE3D1", "#B8AA92", "#D9CCB5", "#B3A489")
for a in range(0, 360, 90):
    r0, r1 = 58, 66
    ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
    body += path(f"M {f(75 + r0 * ca)} {f(75 + r0 * sa)} L {f(75 + r1 * ca)} {f(75 + r1 * sa)}",
                 stroke=INK, sw=4, extra=' opacity="0.45"')
add("spr_slide_target", [("slide_target.svg", svg(150, 150, body))])

body = pad("#C9DEFF", "#6D9BE0", "#8DB7F5", "#5C8DDB")
body += letter("B", 75, 79, 0.85, w=11)
add("spr_slide_decoy", [("slide_decoy.svg", svg(150, 150, body))])

# --- success and failure signs ----------------------------------------------
def banner(col, mark, seal=False):
    base, shade, light = C[col]
    out = ""
    tail_l = poly([(8, 74), (96, 74), (96, 196), (8, 196), (34, 135)])
    tail_r = poly([(512, 74), (424, 74), (424, 196), (512, 196), (486, 135)])
    for t in (tail_l, tail_r):
        out += path(t, fill=shade, stroke=INK, sw=6)
    out += path(poly([(60, 176), (96, 196), (96, 176)]), fill=INK, stroke=INK, sw=4)
    out += path(poly([(460, 176), (424, 196), (424, 176)]), fill=INK, stroke=INK, sw=4)
    out += rect(60, 30, 400, 152, 22, INK, extra=' opacity="0.16" transform="translate(0 6)"')
    out += rect(60, 24, 400, 152, 22, shade)
    out += rect(60, 24, 400, 138, 22, base)
    out += rect(60, 24, 400, 152, 22, stroke=INK, sw=6)
    out += rect(76, 40, 368, 120, 14, stroke=WHITE, sw=3,
                extra=' stroke-dasharray="10 8" opacity="0.6"')
    out += ellipse(0, 0, 90, 9, WHITE, ' opacity="0.35" transform="translate(170 50) rotate(-3)"')
    if seal:
        # the success star lands a little left of the sign's centre: give it a seat there and
        # keep the check mark clear of it
        out += circle(250, 100, 60, light, extra=' opacity="0.55"')
        out += circle(250, 100, 60, stroke=WHITE, sw=4, extra=' opacity="0.8"')
        for sx, sy, r in [(128, 70, 16), (152, 128, 10), (108, 118, 8)]:
            out += path(poly(star_pts(sx, sy, r, r * 0.32, 4)), fill="#FFF6B0", stroke=INK, sw=3)
    out += sticker(mark, w=28, ink_w=44, shadow=True)
    return out


add("spr_success", [("success.svg", svg(520, 220, banner("green", "M 334 104 L 363 134 L 424 70", seal=True)))], detail=2)
add("spr_failure", [("failure.svg", svg(520, 220, banner("red", "M 218 62 L 302 140 M 302 62 L 218 140")))])

# --- star -----------------------------------------------------------------------
pts = star_pts(60, 63, 54, 24)
body = path(poly(pts), fill=INK, extra=' opacity="0.16" transform="translate(0 5)"')
body += path(poly(pts), fill=C["gold"][0], stroke=INK, sw=5)
inner = star_pts(60, 63, 34, 15)
body += path(poly(inner[9:] + inner[:4]), stroke="#FFF1AE", sw=4, extra=' opacity="0.9"')
body += ellipse(0, 0, 7, 12, WHITE, ' opacity="0.5" transform="translate(48 42) rotate(35)"')
add("spr_star", [("star.svg", svg(120, 120, body))], detail=2)

# --- sun beams --------------------------------------------------------------------
grad = ('<radialGradient id="beam" cx="80" cy="80" r="80" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#FFFBE0" stop-opacity="1"/>'
        '<stop offset="0.55" stop-color="#FFE98A" stop-opacity="0.85"/>'
        '<stop offset="1" stop-color="#FFE070" stop-opacity="0"/></radialGradient>')
body = ""
n = 14
for i in range(n):
    a0 = 360 / n * i
    a1 = a0 + 360 / n / 2
    p0 = arc_pts(80, 80, 80, a0, a1, 6)
    body += path(poly([(80, 80)] + p0), fill="url(#beam)")
add("spr_sun_beams", [("sun_beams.svg", svg(160, 160, body, grad))], bbox=None, detail=4)

# --- title frame (top corners; drawn at scale 2 and mirrored at the bottom) -------
body = ""
for mirror in (False, True):
    part = ""
    part += path("M 0 0 H 96 C 82 8 70 12 56 14 C 30 18 12 32 0 56 Z", fill=C["teal"][2], extra=' opacity="0.55"')
    part += path("M 0 0 H 60 C 40 6 22 16 0 34 Z", fill=C["teal"][0], extra=' opacity="0.35"')
    part += path("M 8 60 C 16 34 40 22 70 20 C 88 19 102 14 116 8", stroke=C["teal"][1], sw=3,
                 extra=' opacity="0.45"')
    part += circle(120, 7, 3.2, C["pink"][0], extra=' opacity="0.8"')
    part += circle(60, 40, 2.6, C["yellow"][0], extra=' opacity="0.9"')
    part += circle(84, 32, 2, C["blue"][0], extra=' opacity="0.7"')
    part += circle(38, 58, 2.2, C["orange"][0], extra=' opacity="0.8"')
    if mirror:
        part = g(part, "translate(400 0) scale(-1 1)")
    body += part
add("spr_title_corner", [("title_corner.svg", svg(400, 70, body))], origin=(0, 0), bbox=None, detail=2)

# --- reset / home -------------------------------------------------------------------
body = ui_disc(32, 32, 28, "orange")
body += circ_arrow(32, 32, 12, 5, a0=-50, a1=220, head=8)
add("spr_reset", [("reset.svg", svg(64, 64, body))], detail=2)

body = ui_disc(32, 32, 28, "blue")
house = "M 18 32 L 32 19 L 46 32 M 22 29 V 45 H 42 V 29"
body += path(house, stroke=INK, sw=5)
body += rect(29, 36, 6, 9, 1.5, INK)
add("spr_home", [("home.svg", svg(64, 64, body))], detail=2)

# --- achievement badge -----------------------------------------------------------------
body = ""
body += path(poly([(24, 4), (40, 4), (50, 40), (34, 40)]), fill=C["blue"][0], stroke=INK, sw=4)
body += path(poly([(60, 4), (44, 4), (34, 40), (50, 40)]), fill=C["red"][0], stroke=INK, sw=4)
body += circle(42, 52, 27, INK, extra=' opacity="0.16" transform="translate(0 4)"')
body += circle(42, 52, 25, C["gold"][1])
body += circle(42, 50, 23, C["gold"][0])
body += circle(42, 52, 25, stroke=INK, sw=4)
body += circle(42, 52, 17, stroke=C["gold"][1], sw=2.5)
body += path(poly(star_pts(42, 53, 12, 5.2)), fill=WHITE, stroke=INK, sw=2.5)
body += ellipse(0, 0, 6, 3.2, WHITE, ' opacity="0.55" transform="translate(30 38) rotate(-35)"')
add("spr_achievements", [("achievements.svg", svg(84, 84, body))], detail=2)

# --- play ------------------------------------------------------------------------------
body = glossy_disc(100, 100, 88, "orange")
tri = poly([(80, 60), (146, 100), (80, 140)])
body += path(tri, fill=INK, stroke=INK, sw=26, extra=' opacity="0.2" transform="translate(3 5)"')
body += path(tri, fill=INK, stroke=INK, sw=26)
body += path(tri, fill=WHITE, stroke=WHITE, sw=12)
add("spr_play", [("play.svg", svg(200, 200, body))], bbox=(9, 9, 191, 191), detail=2)

# --- puzzle background -------------------------------------------------------------------
body = rect(0, 0, 800, 1280, 0, BG)
blobs = [(-40, 260, 230, "#FFEBCB"), (860, 560, 260, "#E6F4EC"), (120, 1180, 250, "#FCE6EE"),
         (760, 1200, 160, "#FFEBCB"), (640, -20, 150, "#E8F0FB")]
for x, y, r, c in blobs:
    body += circle(x, y, r, c, extra=' opacity="0.8"')
for j in range(21):
    for i in range(13):
        x = 32 + i * 64 + (32 if j % 2 else 0)
        y = 32 + j * 62
        if x > 800:
            continue
        body += circle(x, y, 2.6, "#E9D9BE", extra=' opacity="0.6"')
add("spr_bg_puzzle", [("bg_puzzle.svg", svg(800, 1280, body))], origin=(0, 0), bbox=None)
