"""The one writer of sprites for every art script: the SVGs into this tree's assets/sprites, and
their sprites.txt rows on standard output. A touch box given as "auto" is measured from the
picture's opaque-enough pixels (soft shadows and faint glows stay out of it), rasterised by
rsvg-convert or, where a batch asks for it, ImageMagick's convert."""
import os
import re
import subprocess

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


def alpha_bbox(png):
    r = subprocess.run(["/usr/bin/convert", png, "-alpha", "extract", "-threshold", "35%", "-format", "%@",
                        "info:"], capture_output=True, text=True, check=True)
    w, h, x, y = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", r.stdout.strip()).groups())
    return (x, y, x + w, y + h)


def rasterise(svg_file, png_file, tool):
    if tool == "convert":
        cmd = ["/usr/bin/convert", "-background", "none", svg_file, png_file]
    else:
        cmd = ["rsvg-convert", "-o", png_file, svg_file]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)


def row(name, files, origin, bbox, detail, blank=()):
    cols = [f"{name:<24}", f"{','.join(files):<27}",
            "origin=center" if origin == "center" else f"origin={origin[0]},{origin[1]}"]
    if bbox:
        cols.append("bbox=" + ",".join(str(int(round(v))) for v in bbox))
    if detail > 1:
        cols.append(f"detail={detail}")
    if blank:
        cols.append("blank=" + ",".join(str(f) for f in blank))
    return " ".join(cols).rstrip()


def write(sprites, png_dir=None, tool="rsvg"):
    """sprites: (name, [(file, svg text)], origin, bbox or None or "auto", detail[, blank frames])."""
    rows = []
    for name, frames, origin, bbox, detail, *blank in sprites:
        files = []
        for fn, text in frames:
            with open(os.path.join(OUT, fn), "w") as fh:
                fh.write(text)
            files.append(fn)
        if bbox == "auto":
            os.makedirs(png_dir, exist_ok=True)
            pngs = [os.path.join(png_dir, fn[:-4] + ".png") for fn in files]
            for fn, png in zip(files, pngs):
                rasterise(os.path.join(OUT, fn), png, tool)
            boxes = [alpha_bbox(p) for p in pngs]
            bbox = (min(b[0] for b in boxes), min(b[1] for b in boxes),
                    max(b[2] for b in boxes), max(b[3] for b in boxes))
        rows.append(row(name, files, origin, bbox, detail, *blank))
    print("\n".join(rows))
