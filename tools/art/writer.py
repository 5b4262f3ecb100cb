"""Writes a family's sprites into this tree's assets/sprites and prints their sprites.txt rows.

The families of tools/art/zombies.py, driving.py, shadow.py and coin_machine.py give every touch
box by hand from their own geometry (the pictures are the game's, drawn by nanosvg; there is no
rasteriser here to measure them), so each row is exact to the shapes that drew it.
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


def write(sprites):
    """sprites: (name, [(file, svg text)], origin, bbox or None, detail)."""
    rows = []
    for name, frames, origin, bbox, detail in sprites:
        for fn, text in frames:
            with open(os.path.join(OUT, fn), "w") as fh:
                fh.write(text)
        o = "origin=center" if origin == "center" else f"origin={origin[0]},{origin[1]}"
        cols = [f"{name:<24}", f"{','.join(fn for fn, _ in frames):<27}", o]
        if bbox:
            cols.append("bbox=" + ",".join(str(int(round(v))) for v in bbox))
        if detail > 1:
            cols.append(f"detail={detail}")
        rows.append(" ".join(cols).rstrip())
    print("\n".join(rows))
