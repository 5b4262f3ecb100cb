"""Writes a batch of sprites: the SVGs into this tree's assets/sprites, a PNG of each into a
scratch folder (rasterised with ImageMagick's convert), and the sprites.txt rows on standard
output, each touch box measured from the opaque pixels unless the batch gives one."""
from sprite_table import write as write_sprites


def write(S, png_dir):
    write_sprites(S, png_dir, tool="convert")
