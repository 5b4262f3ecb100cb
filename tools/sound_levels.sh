#!/usr/bin/env bash
# The level of every effect as sox measures it: its peak, and the RMS of its
# loudest 0.4 s (the whole sound when shorter), plain and weighted roughly as
# the ear hears (high-passed at 100 Hz, the band from 2 kHz up lifted 4 dB). tools/gen_sounds.py levels the
# effects to one loudness; this shows how close they came.
#   tools/sound_levels.sh [assets/sounds]
set -euo pipefail
dir=${1:-$(dirname "$0")/../assets/sounds}
stat() { sox "$1" -n "${@:2}" stats 2>&1 | awk -v k="$STAT" '$0 ~ k {print $NF}'; }
printf '%-20s %8s %10s %12s\n' sound "peak dB" "RMS dB" "weighted dB"
for f in "$dir"/*.wav; do
    len=$(soxi -D "$f")
    best=-200 bestw=-200
    for start in $(awk -v l="$len" 'BEGIN { if (l <= 0.4) print 0; else for (t = 0; t + 0.4 <= l + 1e-9; t += 0.05) print t }'); do
        STAT='RMS lev dB' r=$(stat "$f" trim "$start" 0.4)
        STAT='RMS lev dB' rw=$(stat "$f" trim "$start" 0.4 highpass -1 100 treble 4 2000)
        best=$(awk -v a="$best" -v b="$r" 'BEGIN { print (b > a ? b : a) }')
        bestw=$(awk -v a="$bestw" -v b="$rw" 'BEGIN { print (b > a ? b : a) }')
    done
    STAT='Pk lev dB' pk=$(stat "$f")
    printf '%-20s %8s %10s %12s\n' "$(basename "$f")" "$pk" "$best" "$bestw"
done
