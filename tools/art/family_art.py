"""Writing a puzzle family's sprites, shared by the family scripts (toohot.py, omelette.py, ...).

Each script lists its sprites with add() and calls build(): the SVGs go into this tree's
assets/sprites, a PNG of each into /tmp/art/FAMILY (rendered with rsvg-convert, from Debian's
librsvg2-bin), and the sprites.txt rows are printed, each touch box measured from the opaque
pixels (ImageMagick) unless the script gives it.
"""
import os

from sprite_table import write as write_sprites


class Family:
    def __init__(self, name):
        self.name = name
        self.sprites = []

    def add(self, name, frames, origin="center", bbox="auto", detail=1):
        self.sprites.append((name, frames, origin, bbox, detail))

    def build(self):
        write_sprites(self.sprites, os.path.join("/tmp/art", self.name))
