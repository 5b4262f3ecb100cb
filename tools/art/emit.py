"""Writes a batch of sprites: the SVGs into this tree's assets/sprites, a PNG of each into a
scratch folder (rasterised with ImageMagick's convert), and the sprites.txt rows on standard
output, each touch box measured from the opaque pixels unless the batch gives one."""
import os
import re
import subprocess

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


def alpha_bbox(png):
    r = subprocess.run(["convert", png, "-alpha", "extract", "-threshold", "35%", "-format", "%@", "info:"],
                       capture_output=True, text=True, check=True)
    w, h, x, y = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", r.stdout.strip()).groups())
    return (x, y, x + w, y + h)


def write(S, png_dir):
    os.makedirs(png_dir, exist_ok=True)
    for name, frames_, origin, bbox, detail in S:
        files = []
        for fn, text in frames_:
            with open(os.path.join(OUT, fn), "w") as fh:
                fh.write(text)
            files.append(fn)
            if bbox == "auto":
                subprocess.run(["convert", "-background", "none", os.path.join(OUT, fn),
                                os.path.join(png_dir, fn[:-4] + ".png")], check=True)
        if bbox == "auto":
            boxes = [alpha_bbox(os.path.join(png_dir, fn[:-4] + ".png")) for fn in files]
            bbox = (min(b[0] for b in boxes), min(b[1] for b in boxes),
                    max(b[2] for b in boxes), max(b[3] for b in boxes))
        cols = [f"{name:<24}", f"{','.join(files):<27}",
                "origin=center" if origin == "center" else f"origin={origin[0]},{origin[1]}"]
        if bbox:
            cols.append("bbox=" + ",".join(str(v) for v in bbox))
        if detail > 1:
            cols.append(f"detail={detail}")
        print(" ".join(cols).rstrip())
