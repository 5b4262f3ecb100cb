import math

from undash import undash

INK = "#2F2A44"
WHITE = "#FFFFFF"
BG = "#FFF6E6"

# name: (base, shade, light)
C = {
    "blue":   ("#3C8DF0", "#2A69C4", "#A9CDFF"),
    "green":  ("#3DBE6C", "#26934F", "#AEEBC4"),
    "red":    ("#EE4B43", "#BE2D2A", "#FFB1AA"),
    "pink":   ("#FF73B9", "#D94B95", "#FFC7E3"),
    "yellow": ("#FFCF3A", "#E0A514", "#FFF1AE"),
    "teal":   ("#2BB3A3", "#1D857A", "#A6E8DF"),
    "orange": ("#FF8A3D", "#D9641E", "#FFC9A1"),
    "gold":   ("#FFC933", "#E59A12", "#FFEFA6"),
    "purple": ("#8A63D2", "#6743A8", "#D4C3F5"),
    "clay":   ("#C98B5B", "#9E6840", "#EBCBB0"),
    "grey":   ("#B9B4C2", "#8C879A", "#E4E1EA"),
    "cream":  ("#FFFDF7", "#EDE3D1", "#FFFFFF"),
}


def f(x):
    """Compact number formatting for path data."""
    s = f"{x:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    # Dashed outlines are written out as their dashes: the renderer's own
    # dashing can leave a stray line across the picture (see undash.py).
    return undash(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                  f'viewBox="0 0 {w} {h}">\n{d}{body}</svg>\n')


def circle(cx, cy, r, fill="none", stroke=None, sw=None, extra=""):
    s = f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(sw)}"'
    return s + f"{extra}/>\n"


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{extra}/>\n'


def path(d, fill="none", stroke=None, sw=None, extra="", cap="round", join="round"):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += (f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linecap="{cap}"'
              f' stroke-linejoin="{join}"')
    return s + f"{extra}/>\n"


def rect(x, y, w, h, rx, fill="none", stroke=None, sw=None, extra=""):
    s = f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"'
    return s + f"{extra}/>\n"


def card(w, h):
    """A cream card of the screen's notes, w by h, on its soft shadow, with
    its lighter top and its ink outline."""
    body = rect(4, 10, w - 8, h - 14, 30, INK, extra=' opacity="0.16"')
    body += rect(4, 4, w - 8, h - 14, 30, C["cream"][1])
    body += rect(4, 4, w - 8, h - 20, 30, C["cream"][0])
    return body + rect(4, 4, w - 8, h - 14, 30, stroke=INK, sw=4)


def poly(pts, close=True):
    d = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts)
    return d + (" Z" if close else "")


def g(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{extra}>\n{body}</g>\n"


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def burst_pts(cx, cy, ro, ri, n, rot=-90):
    return star_pts(cx, cy, ro, ri, n, rot)


def scallop_path(cx, cy, r, bumps, depth):
    """Closed outline with `bumps` round lobes, outer radius r."""
    pts = []
    steps = bumps * 12
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        rr = r - depth * (1 - abs(math.cos(a * bumps / 2))) ** 1.0
        pts.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    return poly(pts)


def sticker(d, colour=WHITE, w=13, ink_w=None, shadow=False):
    """A glyph drawn as a thick white stroke over a wider ink stroke: reads on any fill."""
    ink_w = ink_w if ink_w is not None else w + 10
    out = ""
    if shadow:
        out += path(d, stroke=INK, sw=ink_w, extra=' opacity="0.2" transform="translate(3 4)"')
    out += path(d, stroke=INK, sw=ink_w)
    out += path(d, stroke=colour, sw=w)
    return out


# Letters in a 40 x 60 box centred on (0, 0); drawn with round strokes.
LETTER = {
    "B": "M -13 -30 V 30 H 4 C 26 30 26 -2 4 -2 H -13 M -13 -30 H 1 C 21 -30 21 -2 1 -2",
    "G": "M 19.9 -19.3 A 26 30 0 1 0 26 3 H 6",
    "R": "M -14 30 V -30 H 2 C 25 -30 25 5 2 5 H -14 M 3 5 L 20 30",
    "P": "M -14 30 V -30 H 2 C 25 -30 25 6 2 6 H -14",
    "Y": "M -20 -30 L 0 -2 L 20 -30 M 0 -2 V 30",
}


def letter(ch, cx, cy, scale, w=13, ink_w=None):
    return g(sticker(LETTER[ch], w=w / scale, ink_w=(ink_w if ink_w else w + 8) / scale),
             f"translate({f(cx)} {f(cy)}) scale({f(scale)})")


def glossy_disc(cx, cy, r, col, sw=6, shadow=True, highlight=True):
    base, shade, light = C[col]
    out = ""
    if shadow:
        out += circle(cx, cy + 6, r + sw / 2, INK, extra=' opacity="0.16"')
    out += circle(cx, cy, r, shade)
    out += circle(cx, cy - r * 0.07, r * 0.93, base)
    out += circle(cx, cy, r, stroke=INK, sw=sw)
    if highlight:
        out += ellipse(0, 0, r * 0.34, r * 0.18, WHITE,
                       f' opacity="0.45" transform="translate({f(cx - r * 0.4)} {f(cy - r * 0.45)}) rotate(-35)"')
    return out


def glossy_rrect(x, y, w, h, rx, col, sw=6, shadow=True):
    base, shade, light = C[col]
    out = ""
    if shadow:
        out += rect(x - sw / 2, y - sw / 2 + 6, w + sw, h + sw, rx + sw / 2, INK, extra=' opacity="0.16"')
    out += rect(x, y, w, h, rx, shade)
    out += rect(x, y, w, h * 0.92, rx, base)
    out += rect(x, y, w, h, rx, stroke=INK, sw=sw)
    out += ellipse(0, 0, w * 0.2, h * 0.09, WHITE,
                   f' opacity="0.45" transform="translate({f(x + w * 0.3)} {f(y + h * 0.17)}) rotate(-20)"')
    return out


def ui_disc(cx, cy, r, rim, sw=4):
    """Round chrome button: white face, coloured rim, ink outline."""
    base, shade, light = C[rim]
    out = circle(cx, cy + 4, r + sw / 2, INK, extra=' opacity="0.16"')
    out += circle(cx, cy, r, base)
    out += circle(cx, cy + r * 0.05, r * 0.78, shade)
    out += circle(cx, cy, r * 0.78, "#FFFDF7")
    out += circle(cx, cy + r * 0.08, r * 0.7, "#FFFDF7")
    out += circle(cx, cy, r, stroke=INK, sw=sw)
    out += ellipse(0, 0, r * 0.3, r * 0.13, WHITE,
                   f' opacity="0.55" transform="translate({f(cx - r * 0.42)} {f(cy - r * 0.62)}) rotate(-30)"')
    return out


def arc_pts(cx, cy, r, a0, a1, n=32):
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def circ_arrow(cx, cy, r, w, colour=INK, a0=-60, a1=230, head=None):
    """Open circular arrow going clockwise from a0 to a1 (degrees, screen coords)."""
    pts = arc_pts(cx, cy, r, a0, a1)
    d = poly(pts, close=False)
    head = head if head else r * 0.75
    a = math.radians(a1)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # tangent of travel (clockwise)
    nx, ny = math.cos(a), math.sin(a)
    tip = (ex + tx * head * 0.9, ey + ty * head * 0.9)
    b1 = (ex + nx * head * 0.75, ey + ny * head * 0.75)
    b2 = (ex - nx * head * 0.75, ey - ny * head * 0.75)
    return (path(d, stroke=colour, sw=w) +
            path(poly([tip, b1, b2]), fill=colour, stroke=colour, sw=w * 0.5))
