"""Writes a family's sprites into this tree's assets/sprites and prints their sprites.txt rows.

The families of tools/art/zombies.py, driving.py, shadow.py and coin_machine.py give every touch
box by hand from their own geometry (the pictures are the game's, drawn by nanosvg; there is no
rasteriser here to measure them), so each row is exact to the shapes that drew it.
"""
from sprite_table import write as write_sprites


def write(sprites):
    """sprites: (name, [(file, svg text)], origin, bbox or None, detail)."""
    write_sprites(sprites)
