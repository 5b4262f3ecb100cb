"""The notice's card: a word about something the game could not do (a save that failed,
a damaged save kept aside), over any room, in the style of the nudge's card
(docs/art-style.md), with a disk and a warning mark on its left and a close cross on its right.

    python3 tools/art/notice.py    # writes the SVG into assets/sprites, prints its row
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")

W, H = 720, 124
body = card(W, H)
# A disk: the save.
dx, dy = 34, 26
body += rect(dx, dy, 56, 56, 8, C["blue"][0], INK, 4)
body += rect(dx + 12, dy, 30, 18, 3, C["grey"][2], INK, 3.5)
body += rect(dx + 32, dy + 3, 6, 11, 2, INK)
body += rect(dx + 9, dy + 30, 38, 22, 4, WHITE, INK, 3.5)
# A warning badge over the disk's corner.
wx, wy = dx + 56, dy + 52
body += path(f"M {wx} {wy - 22} L {wx + 20} {wy + 12} L {wx - 20} {wy + 12} Z", fill=C["yellow"][0], stroke=INK, sw=4)
body += path(f"M {wx} {wy - 9} V {wy + 1}", stroke=INK, sw=5)
body += circle(wx, wy + 7, 2.6, INK)
# The close cross, in a disc of its own.
cx, cy = W - 52, 55
body += circle(cx, cy, 26, C["cream"][1], INK, 4)
body += path(f"M {cx - 10} {cy - 10} L {cx + 10} {cy + 10} M {cx + 10} {cy - 10} L {cx - 10} {cy + 10}", stroke=INK, sw=6)
body += ellipse(0, 0, 90, 8, WHITE, ' opacity="0.5" transform="translate(250 16) rotate(-2)"')

with open(os.path.join(OUT, "notice_card.svg"), "w") as fh:
    fh.write(svg(W, H, body))
print(f"{'spr_notice_card':<24} {'notice_card.svg':<27} origin=center  bbox=4,4,716,114")
