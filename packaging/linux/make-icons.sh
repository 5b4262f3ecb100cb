#!/usr/bin/env bash
# Renders the application icon (the game's logo) at the sizes desktops ask
# for. Run again when assets/sprites/logo.svg changes; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" ../../assets/sprites/logo.svg -o "icons/trickrooms-$size.png"
done
