"""Writing a puzzle family's sprites, shared by the family scripts (toohot.py, omelette.py, ...).

Each script lists its sprites with add() and calls build(): the SVGs go into this tree's
assets/sprites, a PNG of each into /tmp/art/FAMILY (rendered with rsvg-convert, from Debian's
librsvg2-bin), and the sprites.txt rows are printed, each touch box measured from the opaque
pixels (ImageMagick) unless the script gives it.
"""
import os
import re
import subprocess

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")


class Family:
    def __init__(self, name):
        self.name = name
        self.sprites = []

    def add(self, name, frames, origin="center", bbox="auto", detail=1):
        self.sprites.append((name, frames, origin, bbox, detail))

    def build(self):
        png_dir = os.path.join("/tmp/art", self.name)
        os.makedirs(png_dir, exist_ok=True)
        for name, frames, origin, bbox, detail in self.sprites:
            files = []
            for fn, text in frames:
                with open(os.path.join(OUT, fn), "w") as fh:
                    fh.write(text)
                files.append(fn)
                subprocess.run(["rsvg-convert", "-o", os.path.join(png_dir, fn[:-4] + ".png"),
                                os.path.join(OUT, fn)], check=True)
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


def alpha_bbox(png):
    # Opaque-enough pixels only, so soft shadows and faint glows stay out of the touch box.
    r = subprocess.run(["/usr/bin/convert", png, "-alpha", "extract", "-threshold", "35%", "-format", "%@",
                        "info:"], capture_output=True, text=True, check=True)
    w, h, x, y = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", r.stdout.strip()).groups())
    return (x, y, x + w, y + h)
