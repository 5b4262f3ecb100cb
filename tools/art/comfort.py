"""The practice and settings screens' pictures and their two menu buttons, in the
style of the menu's chrome (docs/art-style.md): cream faces in coloured rims
with ink icons, marks that never rely on colour alone.

    python3 tools/art/comfort.py    # writes the SVGs into assets/sprites, prints their rows
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


def ink(d, w=6, fill="none"):
    return path(d, fill=fill, stroke=INK, sw=w)


def ui(rim, icon):
    return svg(90, 90, ui_disc(45, 45, 38, rim) + icon)


rows = []


def put(name, files, row):
    for fn, text in files:
        with open(os.path.join(OUT, fn), "w") as fh:
            fh.write(text)
    rows.append(f"{name:<24} {','.join(fn for fn, _ in files):<27} {row}")


# --- menu: practice (a dumbbell: training) and settings (three sliders) -------------------------
bell = (rect(19, 33, 10, 24, 4, C["teal"][0], INK, 4) + rect(61, 33, 10, 24, 4, C["teal"][0], INK, 4)
        + rect(13, 38, 7, 14, 3, C["teal"][1], INK, 3.5) + rect(70, 38, 7, 14, 3, C["teal"][1], INK, 3.5)
        + ink("M 29 45 H 61", 7))
put("spr_practice", [("practice.svg", ui("teal", bell))], "origin=center  bbox=5,5,85,85  detail=2")

sliders = ""
for y, knob in [(30, 56), (45, 34), (60, 50)]:
    sliders += ink(f"M 24 {y} H 66", 5)
    sliders += circle(knob, y, 6.5, C["purple"][2], INK, 4)
put("spr_settings", [("settings.svg", ui("purple", sliders))], "origin=center  bbox=5,5,85,85  detail=2")

# --- practice: the retry (a circular arrow) and the room tiles ----------------------------------
retry = circ_arrow(45, 46, 17, 7, a0=-50, a1=230, head=11)
put("spr_practice_retry", [("practice_retry.svg", ui("orange", retry))], "origin=center  bbox=5,5,85,85  detail=2")


def tile(w, h=68):
    """A cream card in a teal rim: the room's title is drawn over it in the game's font."""
    body = rect(4, 9, w - 8, h - 12, 20, INK, extra=' opacity="0.16"')
    body += rect(4, 4, w - 8, h - 12, 20, C["teal"][0])
    body += rect(9, 8, w - 18, h - 22, 15, C["cream"][0])
    body += rect(4, 4, w - 8, h - 12, 20, stroke=INK, sw=4)
    body += ellipse(0, 0, w * 0.16, 5, WHITE, f' opacity="0.5" transform="translate({f(w * 0.25)} 14) rotate(-4)"')
    return svg(w, h, body)


def bonus_tile(w, h=68):
    """A bonus room's card: a gold rim, and a star sticker on its left corner, so it reads as a
    bonus by shape as well as by colour."""
    body = rect(4, 9, w - 8, h - 12, 20, INK, extra=' opacity="0.16"')
    body += rect(4, 4, w - 8, h - 12, 20, C["gold"][0])
    body += rect(9, 8, w - 18, h - 22, 15, C["cream"][0])
    body += rect(4, 4, w - 8, h - 12, 20, stroke=INK, sw=4)
    body += ellipse(0, 0, w * 0.16, 5, WHITE, f' opacity="0.5" transform="translate({f(w * 0.3)} 14) rotate(-4)"')
    star = poly(star_pts(14, 13, 11, 5))
    body += path(star, fill=C["gold"][1], stroke=INK, sw=3)
    return svg(w, h, body)


put("spr_practice_tile", [("practice_tile.svg", tile(232))], "origin=center  bbox=4,4,228,60")
put("spr_practice_tile_small", [("practice_tile_small.svg", tile(176))], "origin=center  bbox=4,4,172,60")
put("spr_practice_tile_bonus", [("practice_tile_bonus.svg", bonus_tile(148))], "origin=center  bbox=4,4,144,60")

# --- settings: volume down and up, the level pips, the clear-hints switch -----------------------
put("spr_volume_down", [("volume_down.svg", ui("blue", ink("M 28 45 H 62", 9)))],
    "origin=center  bbox=5,5,85,85  detail=2")
put("spr_volume_up", [("volume_up.svg", ui("blue", ink("M 28 45 H 62 M 45 28 V 62", 9)))],
    "origin=center  bbox=5,5,85,85  detail=2")

# A level step: hollow ring when off, a filled disc when on; the shape tells them apart.
off = svg(30, 30, circle(15, 15, 10, "#F4EFE6", "#9E99AA", 3))
on = svg(30, 30, circle(15, 17, 11.5, INK, extra=' opacity="0.16"') + circle(15, 15, 11.5, C["blue"][0], INK, 3)
         + ellipse(11, 10.5, 3.5, 2, WHITE, ' opacity="0.5"'))
put("spr_volume_pip", [("volume_pip_0.svg", off), ("volume_pip_1.svg", on)], "origin=center")


def switch(lit):
    """A pill switch: the knob left with a cross when off, right with a check when on."""
    w, h = 124, 68
    track = C["green"][0] if lit else C["grey"][2]
    body = rect(4, 10, w - 8, h - 14, 27, INK, extra=' opacity="0.16"')
    body += rect(4, 6, w - 8, h - 14, 27, track, INK, 4)
    kx = w - 33 if lit else 33
    body += circle(kx, 33, 21, INK, extra=' opacity="0.16" transform="translate(0 3)"')
    body += circle(kx, 33, 21, C["cream"][0], INK, 4)
    if lit:
        body += path(f"M {kx - 9} 33 L {kx - 3} 40 L {kx + 9} 26", stroke=C["green"][1], sw=5)
    else:
        body += path(f"M {kx - 7} 26 L {kx + 7} 40 M {kx + 7} 26 L {kx - 7} 40", stroke=C["grey"][1], sw=5)
    return svg(w, h, body)


put("spr_hints_switch", [("hints_switch_0.svg", switch(False)), ("hints_switch_1.svg", switch(True))],
    "origin=center  bbox=2,4,122,62  detail=2")

# --- the nudge's card: it carries the line over any room, light or dark, with a bulb for an idea --
W, H = 600, 124
body = card(W, H)
bx, by = 62, 54
body += circle(bx, by, 21, C["gold"][0], INK, 4)
body += path(f"M {bx - 8} {by + 4} Q {bx} {by - 10} {bx + 8} {by + 4}", stroke=C["gold"][1], sw=3.5)
body += rect(bx - 10, by + 19, 20, 15, 4, C["grey"][0], INK, 3.5)
body += path(f"M {bx - 10} {by + 26} H {bx + 10}", stroke=INK, sw=3)
for dx, dy in [(-30, -14), (30, -14), (0, -32), (-24, -30), (24, -30)]:
    body += path(f"M {bx + dx * 0.8} {by + dy * 0.8} L {bx + dx} {by + dy}", stroke=C["gold"][1], sw=4)
body += ellipse(0, 0, 80, 8, WHITE, ' opacity="0.5" transform="translate(190 16) rotate(-3)"')
put("spr_nudge_card", [("nudge_card.svg", svg(W, H, body))], "origin=center  bbox=4,4,596,114")

print("\n".join(rows))
