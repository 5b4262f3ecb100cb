"""The interstitial card of the free edition: its panel, its close button and
its offer button, in the style of the menu's chrome (docs/art-style.md).

    python3 tools/art/ad_card.py    # writes the SVGs into assets/sprites
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *  # noqa: E402,F403

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


def ink(d, w=6, fill="none"):
    return path(d, fill=fill, stroke=INK, sw=w)


def no_ads_tag():
    """The menu's crossed-out AD tag, drawn at 90 units before scaling."""
    tag = ink("M 28 30 H 62 C 66 30 68 32 68 36 V 54 C 68 58 66 60 62 60 H 28 C 24 60 22 58 22 54 V 36 "
              "C 22 32 24 30 28 30 Z", 4.5, fill="#FFFFFF")
    tag += ink("M 29 53 L 36 37 L 43 53 M 31.5 48 H 40.5", 4.5)
    tag += ink("M 50 37 V 53 H 53 C 62 53 62 37 53 37 Z", 4.5)
    slash = path("M 24 66 L 66 24", stroke=INK, sw=12) + path("M 24 66 L 66 24", stroke=C["red"][0], sw=6)
    return tag + slash


# --- the panel: a cream card with a teal header that carries the no-ads mark ----------------
W, H, R = 640, 960, 48
body = rect(3, 9, W - 6, H - 12, R, INK, extra=' opacity="0.16"')  # drop shadow, 6 down
body += rect(3, 3, W - 6, H - 12, R, C["cream"][1])                 # the darker crescent below
body += rect(3, 3, W - 6, H - 22, R, C["cream"][0])
# Header band, rounded at the top only.
band = 250
body += path(f"M 3 {band} V {R + 3} Q 3 3 {R + 3} 3 H {W - R - 3} Q {W - 3} 3 {W - 3} {R + 3} V {band} Z",
             fill=C["teal"][0])
body += path(f"M 3 {band} H {W - 3} V {band - 14} H 3 Z", fill=C["teal"][1])
for x, y, r, o in [(90, 70, 46, 0.22), (560, 200, 60, 0.18), (470, 56, 22, 0.25), (150, 210, 18, 0.25)]:
    body += circle(x, y, r, C["teal"][2], extra=f' opacity="{o}"')
# The mark sits in a cream disc in the middle of the band.
body += circle(W / 2, 132, 96, INK, extra=' opacity="0.16"')
body += circle(W / 2, 126, 92, C["cream"][0], INK, 6)
body += g(no_ads_tag(), f"translate({f(W / 2 - 45 * 1.9)} {f(126 - 45 * 1.9)}) scale(1.9)")
# A dotted rule between the message and the offer.
for i in range(13):
    body += circle(140 + i * 30, 600, 4, "#E9D9BE")
body += rect(3, 3, W - 6, H - 12, R, stroke=INK, sw=6)
body += ellipse(0, 0, 90, 18, WHITE, ' opacity="0.45" transform="translate(130 40) rotate(-12)"')
panel = svg(W, H, body)

# --- the close button: a round chrome button with an ink cross ---------------------------------
body = ui_disc(45, 45, 38, "grey")
body += path("M 32 32 L 58 58 M 58 32 L 32 58", stroke=INK, sw=8)
close = svg(90, 90, body)

# --- the offer: an orange pill; its words are the game's font, drawn over it -------------------
OW, OH = 440, 120
base, shade, light = C["orange"]
body = rect(3, 9, OW - 6, OH - 12, 54, INK, extra=' opacity="0.16"')
body += rect(3, 3, OW - 6, OH - 12, 54, shade)
body += rect(3, 3, OW - 6, OH - 22, 54, base)
body += rect(3, 3, OW - 6, OH - 12, 54, stroke=INK, sw=6)
body += ellipse(0, 0, 70, 12, WHITE, ' opacity="0.5" transform="translate(90 30) rotate(-8)"')
offer = svg(OW, OH, body)

for name, text in [("ad_card.svg", panel), ("ad_close.svg", close), ("ad_offer.svg", offer)]:
    with open(os.path.join(OUT, name), "w") as fh:
        fh.write(text)
print("spr_ad_card    ad_card.svg    origin=center  bbox=3,3,637,948  detail=1")
print("spr_ad_close   ad_close.svg   origin=center  bbox=5,5,85,85    detail=2")
print("spr_ad_offer   ad_offer.svg   origin=center  bbox=3,3,437,111  detail=1")
