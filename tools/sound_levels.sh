#!/usr/bin/env bash
# The level of every effect as sox measures it: its peak, and the RMS of its
# loudest 0.4 s (the whole sound when shorter), plain and weighted roughly as
# the ear hears (high-passed at 100 Hz, the band from 2 kHz up lifted 4 dB). tools/gen_sounds.py levels the
# effects to one loudness; this shows how close they came. Then the EBU R128
# integrated loudness (LUFS, by ffmpeg's ebur128 filter) of every effect and
# music track, and of the music at the gains the game plays it: an effect
# shorter than the filter's 0.4 s block is measured with silence after it,
# over that block.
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

command -v ffmpeg > /dev/null || { echo "(ffmpeg not found: no LUFS; tools/install-deps.sh --assets)"; exit 0; }
# Integrated loudness and true peak of a file, at a gain in dB.
r128() {
    ffmpeg -nostats -hide_banner -i "$1" -af "apad=pad_dur=0.5,volume=${2}dB,ebur128=peak=true" -f null - 2>&1 |
        awk '/Integrated loudness/ {i = 1} i && /I:/ {printf "%s", $2; i = 0} /True peak/ {p = 1} p && /Peak:/ {printf " %s", $2; p = 0}'
}
printf '\n%-20s %8s %10s\n' sound LUFS "true peak"
sum=0 n=0
for f in "$dir"/*.wav; do
    read -r l tp <<< "$(r128 "$f" 0)"
    printf '%-20s %8s %10s\n' "$(basename "$f")" "$l" "$tp"
    sum=$(awk -v s="$sum" -v l="$l" 'BEGIN { print s + l }') n=$((n + 1))
done
printf '%-20s %8.1f\n' "effects, mean" "$(awk -v s="$sum" -v n="$n" 'BEGIN { print s / n }')"
# The music at the gains the rooms give it: the menu's 0.5, the results' 1,
# the final challenge's 0.07.
for track in "music.ogg 0.5" "music_results.ogg 1" "final_challenge.ogg 0.07"; do
    set -- $track
    db=$(awk -v g="$2" 'BEGIN { printf "%.2f", 20 * log(g) / log(10) }')
    read -r l0 tp <<< "$(r128 "$dir/$1" 0)"
    read -r l _ <<< "$(r128 "$dir/$1" "$db")"
    printf '%-20s %8s %10s   at gain %s: %s LUFS\n' "$1" "$l0" "$tp" "$2" "$l"
done
