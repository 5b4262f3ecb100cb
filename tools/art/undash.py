#!/usr/bin/python3
"""Turns dashed outlines into plain strokes of their dashes.

The renderer's dash code (nanosvg, in SDL2_image) can leave a stray edge
behind, which shows as a thin line through the whole picture at some sizes
and not at others. A dash drawn as its own short stroke never does, and looks
the same. Every <rect> and <circle> with a stroke-dasharray becomes one <path>
of its dashes, laid out as the renderer would: from the same start point, in
the same direction. The same goes for <ellipse>. A filled shape keeps its
fill, as the shape itself without a stroke, under its dashes.

    tools/art/undash.py FILE.svg...     rewrite the files in place
The art generator applies undash() to every picture it writes.
"""

import math
import re
import sys

ELEMENT = re.compile(r"<(rect|circle|ellipse)\b([^>]*?)stroke-dasharray=\"([^\"]+)\"([^>]*?)/>")
ATTR = re.compile(r'([a-z-]+)="([^"]*)"')


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def outline(kind, a):
    """Points along the outline, closely spaced, starting where SVG starts."""
    pts = []
    if kind in ("circle", "ellipse"):
        cx, cy = float(a["cx"]), float(a["cy"])
        rx = float(a["r"]) if kind == "circle" else float(a["rx"])
        ry = float(a["r"]) if kind == "circle" else float(a["ry"])
        n = max(48, int(math.pi * (rx + ry) / 1.5))
        for i in range(n + 1):
            t = 2 * math.pi * i / n
            pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
        return pts
    x, y, w, h = (float(a[k]) for k in ("x", "y", "width", "height"))
    rx = float(a.get("rx", a.get("ry", 0)) or 0)
    rx = min(rx, w / 2, h / 2)

    def line(p, q):
        n = max(1, int(math.dist(p, q) / 1.5))
        for i in range(1, n + 1):
            pts.append((p[0] + (q[0] - p[0]) * i / n, p[1] + (q[1] - p[1]) * i / n))

    def arc(cx, cy, a0):
        n = max(4, int(rx * math.pi / 2 / 1.5))
        for i in range(1, n + 1):
            t = math.radians(a0 + 90 * i / n)
            pts.append((cx + rx * math.cos(t), cy + rx * math.sin(t)))

    pts.append((x + rx, y))
    line((x + rx, y), (x + w - rx, y))
    if rx: arc(x + w - rx, y + rx, -90)
    line(pts[-1], (x + w, y + h - rx))
    if rx: arc(x + w - rx, y + h - rx, 0)
    line(pts[-1], (x + rx, y + h))
    if rx: arc(x + rx, y + h - rx, 90)
    line(pts[-1], (x, y + rx))
    if rx: arc(x + rx, y + rx, 180)
    line(pts[-1], (x + rx, y))
    return pts


def dashes(pts, pattern):
    """Path data of the dashes along a polyline."""
    out, on, left, i = [], True, pattern[0], 0
    cur = [pts[0]]
    for p, q in zip(pts, pts[1:]):
        seg = math.dist(p, q)
        pos = 0.0
        while seg - pos > left:
            pos += left
            t = pos / seg
            m = (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)
            if on:
                cur.append(m)
                out.append(cur)
            cur = [m]
            on = not on
            i = (i + 1) % len(pattern)
            left = pattern[i]
        left -= seg - pos
        if on:
            cur.append(q)
    if on and len(cur) > 1:
        out.append(cur)
    return " ".join("M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in d) for d in out if len(d) > 1)


def replace(m):
    kind, before, pattern, after = m.groups()
    attrs = dict(ATTR.findall(before + after))
    nums = [float(v) for v in re.split(r"[ ,]+", pattern.strip()) if v]
    if len(nums) % 2:
        nums *= 2
    d = dashes(outline(kind, attrs), nums)
    keep = {k: v for k, v in attrs.items()
            if k not in ("x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "fill")}
    rest = "".join(f' {k}="{v}"' for k, v in keep.items())
    under = ""
    if attrs.get("fill", "none") != "none":
        shape = {k: v for k, v in attrs.items() if not k.startswith("stroke")}
        under = f'<{kind}' + "".join(f' {k}="{v}"' for k, v in shape.items()) + "/>\n"
    return under + f'<path d="{d}" fill="none"{rest}/>'


def undash(svg_text):
    return ELEMENT.sub(replace, svg_text)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        with open(name) as fh:
            text = fh.read()
        new = undash(text)
        if new != text:
            with open(name, "w") as fh:
                fh.write(new)
            print(name)
