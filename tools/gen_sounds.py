#!/usr/bin/env python3
"""Synthesises every sound and music track of Trick Rooms into assets/sounds/.

    python3 tools/gen_sounds.py                # everything, plus sounds.txt
    python3 tools/gen_sounds.py click gong     # only these (names without snd_)
    python3 tools/gen_sounds.py --out /tmp/s   # somewhere else

Standard library only, so anyone can remake the files; the music is encoded
with oggenc (Debian package vorbis-tools). Every random choice comes from a
generator seeded by the sound's name, so a run reproduces the same files and
retuning one sound leaves the others untouched.

Sections:
  1. Basics: buffers, curves, envelopes, mixing
  2. Oscillators and resonators
  3. Filters and effects
  4. Instruments (shared by the effects and the music)
  5. Voices: formant synthesis for the yays, groans, barks and giggles
  6. Effects, one function each
  7. Music: a small sequencer that renders whole-bar loops
  8. Output: WAV, OGG, the sound table
"""

import argparse
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib

SR = 44100
NYQ = SR / 2
TAU = 2 * math.pi
PEAK = 10 ** (-3 / 20)  # -3 dBFS leaves headroom for the mixer
MUSIC_PEAK = 10 ** (-3.6 / 20)  # Vorbis decodes a few tenths of a dB hotter
# The results music plays at full gain, the menu's at half: the results track
# is trimmed so both sit with the effects (EBU R128 integrated loudness).
RESULTS_TRIM_DB = -6.8
# The final challenge's track plays as a quiet bed at a gain of 0.07: it is
# mastered as dense as it goes (squashed hard, then to the music's peak) so
# that it is heard at all.
FINAL_DRIVE = 4.0
FINAL_PEAK = 10 ** (-5.0 / 20)  # squashed this hard, Vorbis overshoots by 3 dB
# Effects are levelled to one loudness, not one peak: a short bright beep and
# a long soft rustle at the same peak sound many decibels apart. Loudness here
# is the RMS of the loudest 400 ms, weighted roughly as the ear hears (less of
# the deep bass, a little more of the presence band).
LOUDNESS = -19.0  # dBFS
LOUDNESS_WINDOW = 0.4
LEVEL_PEAK = -1.0  # dBFS: sox's limiter holds what levelling lifts above it
SEED = 20240611


# ---------------------------------------------------------------------------
# 1. Basics

def ns(sec):
    return int(round(sec * SR))


def silence(sec):
    return [0.0] * ns(sec)


def rng_for(name):
    # crc32, unlike hash(), is the same in every Python process.
    return random.Random(SEED ^ zlib.crc32(name.encode()))


def mix(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds; what falls outside is dropped."""
    start = ns(at)
    lo = max(0, -start)
    hi = min(len(src), len(dst) - start)
    for i in range(lo, hi):
        dst[start + i] += src[i] * gain


def mix_wrap(dst, src, start, gain=1.0):
    """Adds src at sample `start`, wrapping past the end back to the start, so
    a note that rings over the end of a loop continues at its beginning."""
    n = len(dst)
    start %= n
    first = min(len(src), n - start)
    for i in range(first):
        dst[start + i] += src[i] * gain
    j = first
    while j < len(src):
        m = min(len(src) - j, n)
        for i in range(m):
            dst[i] += src[j + i] * gain
        j += m


def curve(points, n, exponential=False):
    """Piecewise curve through (seconds, value) points, n samples long.
    Exponential segments suit pitches and cut-offs, which we hear as ratios."""
    out = [0.0] * n
    pts = sorted(points)
    if pts[0][0] > 0:
        pts.insert(0, (0.0, pts[0][1]))
    if pts[-1][0] < n / SR:
        pts.append((n / SR + 1, pts[-1][1]))
    k = 0
    for i in range(n):
        t = i / SR
        while t > pts[k + 1][0]:
            k += 1
        (t0, v0), (t1, v1) = pts[k], pts[k + 1]
        u = 0.0 if t1 <= t0 else (t - t0) / (t1 - t0)
        if exponential:
            out[i] = v0 * (v1 / v0) ** u
        else:
            out[i] = v0 + (v1 - v0) * u
    return out


def const(v, n):
    return [float(v)] * n


def fades(x, fade_in, fade_out):
    """Raised-cosine ends: no step at the first or last sample."""
    a = min(ns(fade_in), len(x))
    for i in range(a):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    b = min(ns(fade_out), len(x))
    n = len(x)
    for i in range(b):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return x


def adsr(n, a, d, s, r, hold=None):
    """Attack, decay to sustain, then release over the last r seconds."""
    out = [0.0] * n
    na, nd, nr = max(1, ns(a)), max(1, ns(d)), max(1, ns(r))
    rel_start = n - nr if hold is None else min(n, ns(hold))
    level = 0.0
    for i in range(n):
        if i < na:
            level = i / na
        elif i < na + nd:
            level = 1 - (1 - s) * (i - na) / nd
        else:
            level = s
        if i >= rel_start:
            level *= max(0.0, 1 - (i - rel_start) / nr)
        out[i] = level
    return out


def expdecay(n, tau, attack=0.001):
    na = max(1, ns(attack))
    k = math.exp(-1 / (tau * SR))
    out = [0.0] * n
    g = 1.0
    for i in range(n):
        out[i] = g * min(1.0, i / na)
        g *= k
    return out


def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def scale(x, g):
    return [a * g for a in x]


def peak(x):
    return max(1e-12, max(abs(v) for v in x))


def normalise(x, target=PEAK):
    g = target / peak(x)
    return [v * g for v in x]


def soft_limit(x, drive=1.6):
    """Gentle tanh squash of the loudest peaks so a mix sits fuller at a
    given peak level; x is expected around unit peak."""
    t = math.tanh(drive)
    return [math.tanh(drive * v) / t for v in x]


# ---------------------------------------------------------------------------
# 2. Oscillators and resonators

TABLE_SIZE = 4096
_tables = {}


def table(kind, harmonics):
    """One cycle holding `harmonics` partials, so nothing aliases as long as
    freq * harmonics stays under Nyquist."""
    key = (kind, harmonics)
    if key not in _tables:
        amps = []
        for h in range(1, harmonics + 1):
            if kind == 'sine':
                a = 1.0 if h == 1 else 0.0
            elif kind == 'saw':
                a = 1 / h
            elif kind == 'warm':     # softer than a saw: pads and voices
                a = 1 / h ** 1.6
            elif kind == 'glottal':  # buzz of a voice, rolling off fast
                a = 1 / h ** 1.25
            elif kind == 'tri':
                a = (1 / h ** 2) * (1 if h % 4 == 1 else -1) if h % 2 else 0.0
            else:
                raise ValueError(kind)
            amps.append(a)
        t = [0.0] * (TABLE_SIZE + 1)
        for h, a in enumerate(amps, start=1):
            if a:
                for i in range(TABLE_SIZE):
                    t[i] += a * math.sin(TAU * h * i / TABLE_SIZE)
        m = max(abs(v) for v in t) or 1.0
        t = [v / m for v in t]
        t[TABLE_SIZE] = t[0]
        _tables[key] = t
    return _tables[key]


def harmonics_for(fmax, limit=64):
    return max(1, min(limit, int(0.9 * NYQ / max(fmax, 1.0))))


def osc(freq, n, kind='sine', limit=64, phase=0.0):
    """Wavetable oscillator; freq is a number or a per-sample list."""
    if isinstance(freq, (int, float)):
        freq = const(freq, n)
    tab = table(kind, harmonics_for(max(freq), limit))
    out = [0.0] * n
    p = phase * TABLE_SIZE
    size = TABLE_SIZE
    k = TABLE_SIZE / SR
    for i in range(n):
        ip = int(p)
        f = p - ip
        a = tab[ip]
        out[i] = a + (tab[ip + 1] - a) * f
        p += freq[i] * k
        if p >= size:
            p -= size
    return out


def pulse_wave(freq, n, duty=0.25):
    """Band-limited pulse (PolyBLEP): the chip sound of the arcade jingle."""
    if isinstance(freq, (int, float)):
        freq = const(freq, n)
    out = [0.0] * n
    p = 0.0

    def blep(t, dt):
        if t < dt:
            t /= dt
            return t + t - t * t - 1
        if t > 1 - dt:
            t = (t - 1) / dt
            return t * t + t + t + 1
        return 0.0

    for i in range(n):
        dt = freq[i] / SR
        v = 1.0 if p < duty else -1.0
        v += blep(p, dt)
        q = p - duty
        if q < 0:
            q += 1
        v -= blep(q, dt)
        out[i] = v - (2 * duty - 1)  # centred: no DC from the uneven duty
        p += dt
        if p >= 1:
            p -= 1
    return out


def ring(freq, tau, n, amp=1.0):
    """A struck mode: amp * exp(-t/tau) * sin(2 pi f t), by a two-pole
    recurrence (no sin per sample). Starts at zero, so no click."""
    out = [0.0] * n
    if freq >= NYQ * 0.95:
        return out
    w = TAU * freq / SR
    r = math.exp(-1 / (tau * SR))
    c1 = 2 * r * math.cos(w)
    c2 = r * r
    y1 = amp * r * math.sin(w)
    y2 = 0.0
    if n > 1:
        out[1] = y1
    for i in range(2, n):
        y = c1 * y1 - c2 * y2
        out[i] = y
        y2 = y1
        y1 = y
    return out


def modes(freq, partials, n, attack=0.0015, fmax=NYQ * 0.9):
    """Sum of struck modes, partials = [(ratio, amp, tau)]; attack softens the hit,
    fmax drops the modes that would sound shrill."""
    out = [0.0] * n
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f < fmax:
            for i, v in enumerate(ring(f, tau, n, amp)):
                out[i] += v
    na = ns(attack)
    for i in range(min(na, n)):
        out[i] *= i / na
    return out


def noise(n, rng, gain=1.0):
    g = gain
    return [rng.uniform(-g, g) for _ in range(n)]


def smooth_random(n, rate, rng):
    """Random wander at about `rate` changes per second, values in -1..1,
    through smooth cosine steps between random targets."""
    out = [0.0] * n
    step = max(1, int(SR / rate))
    a = rng.uniform(-1, 1)
    b = rng.uniform(-1, 1)
    for i in range(n):
        u = (i % step) / step
        if u == 0 and i:
            a, b = b, rng.uniform(-1, 1)
        out[i] = a + (b - a) * (0.5 - 0.5 * math.cos(math.pi * u))
    return out


def fm(freq, n, ratio, index_env, amp_env):
    """Two-operator FM: the soft electric piano and bell colours."""
    out = [0.0] * n
    pc = pm = 0.0
    wc = TAU * freq / SR
    wm = wc * ratio
    sin = math.sin
    for i in range(n):
        out[i] = sin(pc + index_env[i] * sin(pm)) * amp_env[i]
        pc += wc
        pm += wm
    return out


def karplus(freq, n, rng, damp=0.5, bright=0.5):
    """Plucked string: a burst of noise circulating through an averaging loop."""
    period = max(2, int(round(SR / freq - 0.5)))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    # Pre-filter the burst: a darker pluck for low `bright`.
    for _ in range(int((1 - bright) * 4)):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    m = sum(buf) / period
    buf = [v - m for v in buf]
    loss = 0.996 - 0.01 * damp
    out = [0.0] * n
    idx = 0
    prev = buf[-1]
    for i in range(n):
        cur = buf[idx]
        out[i] = cur
        buf[idx] = loss * (0.5 * cur + 0.5 * prev)
        prev = cur
        idx += 1
        if idx == period:
            idx = 0
    return out


# ---------------------------------------------------------------------------
# 3. Filters and effects

def lowpass1(x, fc):
    a = 1 - math.exp(-TAU * fc / SR)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def highpass1(x, fc):
    r = math.exp(-TAU * fc / SR)
    out = [0.0] * len(x)
    px = py = 0.0
    for i, v in enumerate(x):
        py = v - px + r * py
        px = v
        out[i] = py
    return out


def svf(x, fc, q=0.707, mode='lp'):
    """State-variable filter (trapezoidal, stays stable under fast sweeps).
    fc is a number or a per-sample list; 'bp' is normalised to unit peak gain."""
    n = len(x)
    sweep = not isinstance(fc, (int, float))
    k = 1 / q
    out = [0.0] * n
    ic1 = ic2 = 0.0
    a1 = a2 = a3 = 0.0

    def coeffs(f):
        g = math.tan(math.pi * min(f, NYQ * 0.98) / SR)
        b1 = 1 / (1 + g * (g + k))
        return b1, g * b1, g * g * b1

    if not sweep:
        a1, a2, a3 = coeffs(fc)
    lp, bp, hp = mode == 'lp', mode == 'bp', mode == 'hp'
    for i in range(n):
        if sweep and (i & 15) == 0:
            a1, a2, a3 = coeffs(fc[i])
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2 * v1 - ic1
        ic2 = 2 * v2 - ic2
        if lp:
            out[i] = v2
        elif bp:
            out[i] = k * v1
        elif hp:
            out[i] = v0 - k * v1 - v2
    return out


def dc_block(x):
    return highpass1(x, 12.0)


def circular(process, x, warm):
    """Runs a stateful process over a loop as if it had been playing for ever:
    the last `warm` seconds go through first, so the filter state at the seam
    is the state it would have when the loop comes round."""
    w = min(len(x), ns(warm))
    y = process(x[len(x) - w:] + x)
    return y[w:]


def reverb(x, wet=0.2, size=1.0, damp=0.35):
    """Small Schroeder room: four damped combs into two all-passes."""
    n = len(x)
    combs = [int(d * size) for d in (1557, 1617, 1491, 1422)]
    fb = 0.78
    acc = [0.0] * n
    for d in combs:
        buf = [0.0] * d
        idx = 0
        lp = 0.0
        for i in range(n):
            o = buf[idx]
            lp = o * (1 - damp) + lp * damp
            buf[idx] = x[i] + lp * fb
            acc[i] += o
            idx += 1
            if idx == d:
                idx = 0
    for d in (225, 556):
        buf = [0.0] * d
        idx = 0
        for i in range(n):
            b = buf[idx]
            v = acc[i]
            y = -v + b
            buf[idx] = v + b * 0.5
            acc[i] = y
            idx += 1
            if idx == d:
                idx = 0
    g = wet / len(combs)
    return [a + b * g for a, b in zip(x, acc)]


def delay_echo(x, sec, fb=0.3, wet=0.3):
    d = ns(sec)
    out = list(x)
    for i in range(d, len(out)):
        out[i] += out[i - d] * fb
    return [a * (1 - wet) + b * wet for a, b in zip(x, out)]


# ---------------------------------------------------------------------------
# 4. Instruments

def midi(name):
    """'C5', 'F#4', 'Bb3' -> MIDI number (A4 = 69)."""
    base = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}[name[0]]
    rest = name[1:]
    while rest and rest[0] in '#b':
        base += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)


def hz(note):
    m = midi(note) if isinstance(note, str) else note
    return 440.0 * 2 ** ((m - 69) / 12)


def marimba(freq, dur, vel=1.0, fmax=NYQ * 0.9):
    """Soft wooden mallet: the lead voice of the menu music."""
    tail = min(1.2, 0.35 * (440 / freq) ** 0.5 * 3)
    n = ns(max(dur, 0.05) + tail)
    t1 = 0.45 * (440 / freq) ** 0.4
    partials = [(1.0, 1.0, t1), (3.99, 0.22, t1 * 0.18), (9.9, 0.05, t1 * 0.05)]
    x = modes(freq, partials, n, attack=0.002, fmax=fmax)
    return fades(scale(x, vel), 0.0, 0.02)


def glock(freq, dur, vel=1.0, bright=1.0, fmax=NYQ * 0.9):
    """Glockenspiel-like bar: sparkle and chimes."""
    n = ns(dur)
    partials = [(1.0, 1.0, 0.5 * dur), (2.76, 0.3 * bright, 0.12 * dur),
            (5.40, 0.12 * bright, 0.05 * dur)]
    return fades(scale(modes(freq, partials, n, attack=0.001, fmax=fmax), vel), 0.0, 0.01)


def epiano(freq, dur, vel=1.0):
    """Soft FM electric piano for the calm results music."""
    tail = 0.6
    n = ns(dur + tail)
    amp = [e * vel for e in expdecay(n, 1.1, attack=0.004)]
    rel = ns(dur)
    for i in range(rel, n):
        amp[i] *= max(0.0, 1 - (i - rel) / (n - rel))
    index = [0.25 + 1.2 * e for e in expdecay(n, 0.25, attack=0.001)]
    return fm(freq, n, 1.0, index, amp)


def pluck(freq, dur, rng, vel=1.0, bright=0.5, damp=0.5):
    n = ns(dur + 0.08)
    x = karplus(freq, n, rng, damp=damp, bright=bright)
    env = adsr(n, 0.001, 0.0, 1.0, 0.08)
    return scale(mul(x, env), vel)


def sub_bass(freq, dur, vel=1.0):
    n = ns(dur)
    x = osc(freq, n, 'warm', limit=6)
    env = adsr(n, 0.006, 0.25, 0.6, min(0.08, dur * 0.4))
    return scale(mul(x, env), vel)


def pad(freqs, dur, rng, vel=1.0, cutoff=1800, attack=0.35, release=0.5):
    """Warm chord: two slightly detuned soft saws per note, darkened."""
    n = ns(dur + release)
    out = [0.0] * n
    for f in freqs:
        for det in (-0.004, 0.004):
            v = osc(f * (1 + det), n, 'warm', limit=24, phase=rng.random())
            for i in range(n):
                out[i] += v[i]
    env = adsr(n, attack, 0.3, 0.85, release)
    out = mul(lowpass1(lowpass1(out, cutoff), cutoff * 1.5), env)
    return scale(out, vel / len(freqs))


def kick(vel=1.0, dur=0.28):
    n = ns(dur)
    f = curve([(0, 140), (0.04, 62), (dur, 48)], n, exponential=True)
    x = mul(osc(f, n), expdecay(n, 0.09, attack=0.001))
    return fades(scale(x, vel), 0.0, 0.02)


def shaker(rng, vel=1.0, dur=0.06):
    n = ns(dur)
    x = svf(noise(n, rng), 7000, 0.9, 'hp')
    env = curve([(0, 0), (0.008, 1), (dur, 0)], n)
    return scale(mul(x, [e * e for e in env]), vel)


def snap(rng, vel=1.0):
    """Finger-snap/clap hybrid for the backbeat."""
    n = ns(0.12)
    x = svf(noise(n, rng), 1800, 1.4, 'bp')
    env = expdecay(n, 0.018, attack=0.0005)
    return fades(scale(mul(x, env), vel), 0, 0.01)


def woodblock(freq, vel=1.0):
    n = ns(0.08)
    return fades(scale(modes(freq, [(1, 1, 0.018), (2.56, 0.3, 0.008)], n, 0.0005), vel), 0, 0.01)


# ---------------------------------------------------------------------------
# 5. Voices

def formant_voice(f0, formants, amp, rng, breath=0.05, source='glottal',
                  jitter=0.0, limit=120):
    """A voice: a buzz at pitch f0 (per-sample list) plus breath noise, through
    parallel formant resonators. formants = [(freq list, q, gain)]."""
    n = len(f0)
    if jitter:
        wob = smooth_random(n, 30, rng)
        f0 = [f * (1 + jitter * w) for f, w in zip(f0, wob)]
    buzz = osc(f0, n, source, limit=limit)
    hiss = noise(n, rng)
    src = [b + breath * h for b, h in zip(buzz, hiss)]
    out = [0.0] * n
    for freqs, q, g in formants:
        y = svf(src, freqs, q, 'bp')
        for i in range(n):
            out[i] += y[i] * g
    return mul(out, amp)


def vowel_track(keys, n, index):
    """keys = [(t, (F1, F2, F3))]: the formant `index` as a per-sample curve."""
    return curve([(t, f[index]) for t, f in keys], n, exponential=True)


def speak(keys, f0, amp, rng, qs=(5, 8, 10), gains=(1.0, 0.55, 0.3), **kw):
    n = len(f0)
    forms = [(vowel_track(keys, n, k), qs[k], gains[k]) for k in range(3)]
    return formant_voice(f0, forms, amp, rng, **kw)


# ---------------------------------------------------------------------------
# 6. Effects

def finish(x, fade_in=0.002, fade_out=0.02):
    """Every effect ends here: no DC, soft ends, peak at -3 dBFS."""
    x = fades(dc_block(x), fade_in, fade_out)
    # What offset the filter leaves is taken out in the shape of the fades,
    # so the ends stay exactly at zero.
    w = fades(const(1.0, len(x)), fade_in, fade_out)
    c = sum(x) / sum(w)
    return normalise([v - c * u for v, u in zip(x, w)])


def snd_click(rng):
    n = ns(0.04)
    x = modes(1150, [(1, 1, 0.006), (2.3, 0.25, 0.0025)], n, attack=0.0008)
    body = modes(330, [(1, 0.5, 0.005)], n, attack=0.0008)
    return finish([a + b for a, b in zip(x, body)], 0.0005, 0.01)


def snd_tick(rng):
    # The results' count-up ticks ten times a second: a tiny bright tap with
    # no tail, so a run of them reads as counting, not as a buzz.
    n = ns(0.035)
    x = modes(2637, [(1, 1, 0.004), (1.5, 0.3, 0.002)], n, attack=0.0006)
    return finish(x, 0.0004, 0.008)


# ---- What the rooms' decisive acts sound like ----------------------------------

def snd_snap(rng):
    # A piece clicked home: a sharp plastic click and the thock of it seating.
    x = silence(0.16)
    mix(x, modes(2400, [(1, 1, 0.003), (1.8, 0.5, 0.002), (3.1, 0.3, 0.0015)], ns(0.03), attack=0.0004))
    mix(x, modes(1700, [(1, 0.8, 0.004), (2.2, 0.3, 0.002)], ns(0.03), attack=0.0004), 0.018)
    mix(x, modes(190, [(1, 0.9, 0.03), (2.4, 0.25, 0.012)], ns(0.12), attack=0.001), 0.016)
    return finish(x, 0.0003, 0.02)


def snd_pop(rng):
    # A bright bubble pop that rises: the sound of a button doing its job.
    n = ns(0.14)
    f = curve([(0, 420), (0.05, 980), (0.14, 1100)], n, exponential=True)
    x = osc(f, n, 'sine')
    env = expdecay(n, 0.035, attack=0.002)
    click = modes(3000, [(1, 0.4, 0.002)], n, attack=0.0003)
    return finish([a * e + c for a, e, c in zip(x, env, click)], 0.001, 0.02)


def snd_settle(rng):
    # Something fits and settles into its place: a soft low whump with a
    # breath of air and a quiet wooden ring.
    n = ns(0.4)
    f = curve([(0, 150), (0.2, 90)], n, exponential=True)
    body = mul(osc(f, n, 'sine'), expdecay(n, 0.09, attack=0.006))
    air = mul(svf(noise(n, rng), 700, 0.8, 'lp'), curve([(0, 0), (0.02, 0.5), (0.25, 0)], n))
    ring = marimba(hz('G4'), 0.3, 0.35)
    x = [a + 0.6 * b for a, b in zip(body, air)]
    mix(x, ring, 0.01)
    return finish(x, 0.002, 0.05)


def snd_found(rng):
    # Found it, got it right: two quick rising bell notes and a sparkle.
    x = silence(0.55)
    for at, note, vel in [(0, 'E6', 0.8), (0.07, 'B6', 1.0)]:
        mix(x, glock(hz(note), 0.45, vel, bright=0.9), at)
        mix(x, marimba(hz(note) / 2, 0.12, vel * 0.5), at)
    for k in range(5):
        mix(x, glock(hz('E7') * (1 + 0.12 * k), 0.12, 0.18), 0.14 + 0.035 * k)
    return finish(x, 0.001, 0.08)


def snd_cool(rng):
    # The heat going out: a hiss of steam that fades and drops, a last drip.
    n = ns(0.8)
    centre = curve([(0, 5200), (0.8, 2200)], n, exponential=True)
    hiss = svf(noise(n, rng), centre, 0.9, 'bp')
    env = curve([(0, 0), (0.03, 1), (0.25, 0.7), (0.8, 0)], n)
    x = mul(hiss, env)
    mix(x, mul(osc(curve([(0, 900), (0.08, 1500)], ns(0.08), exponential=True), ns(0.08), 'sine'),
               expdecay(ns(0.08), 0.02)), 0.62, 0.3)
    return finish(x, 0.005, 0.05)


def snd_rewind(rng):
    # A reel wound back by hand: the whirr of the tape, rising as it spins up,
    # with the little clicks of the sprocket.
    n = ns(0.7)
    rate = curve([(0, 18), (0.5, 42), (0.7, 40)], n)
    ph, clicks = 0.0, [0.0] * n
    for i in range(n):
        ph += rate[i] / SR
        if ph >= 1:
            ph -= 1
            clicks[i] = 1.0
    tick = modes(2100, [(1, 1, 0.002)], ns(0.01), attack=0.0003)
    x = [0.0] * n
    for i, c in enumerate(clicks):
        if c:
            mix(x, tick, i / SR, 0.35)
    whirr = svf(noise(n, rng), curve([(0, 600), (0.6, 1900)], n, exponential=True), 2.5, 'bp')
    hum = osc(curve([(0, 80), (0.6, 190)], n, exponential=True), n, 'saw', limit=12)
    env = curve([(0, 0), (0.06, 0.8), (0.55, 1), (0.7, 0)], n)
    x = [(a + 0.8 * b + 0.12 * h) * e for a, b, h, e in zip(x, whirr, hum, env)]
    return finish(x, 0.004, 0.05)


def snd_tape(rng):
    # Sticky tape: pulled off the roll with a crackle, then pressed down.
    x = silence(0.5)
    n = ns(0.32)
    rate = curve([(0, 900), (0.3, 1400)], n)
    crackle = [0.0] * n
    e = 0.0
    k = math.exp(-1 / (0.0006 * SR))
    for i in range(n):
        if rng.random() < rate[i] / SR:
            e += rng.expovariate(1.0)
        crackle[i] = e
        e *= k
    band = svf(noise(n, rng), 3200, 1.4, 'bp')
    mix(x, mul([c * b for c, b in zip(crackle, band)], curve([(0, 0.3), (0.05, 1), (0.32, 0.6)], n)))
    mix(x, modes(240, [(1, 0.8, 0.02), (2.7, 0.2, 0.008)], ns(0.1), attack=0.002), 0.36)
    return finish(x, 0.002, 0.03)


def snd_tab_break(rng):
    # A plastic tab snapped off: a hard crack and a splinter's ring.
    x = silence(0.22)
    crack = mul(svf(noise(ns(0.02), rng), 4200, 0.8, 'bp'), expdecay(ns(0.02), 0.004))
    mix(x, crack)
    mix(x, modes(3300, [(1, 0.6, 0.012), (1.47, 0.4, 0.009), (2.3, 0.25, 0.006)], ns(0.1), attack=0.0003), 0.002)
    mix(x, modes(620, [(1, 0.35, 0.015)], ns(0.06), attack=0.0005), 0.001)
    return finish(x, 0.0003, 0.03)


def snd_match(rng):
    # Three in a row: three fast rising notes and a shimmer as they clear.
    x = silence(0.6)
    for k, note in enumerate(['C6', 'E6', 'G6']):
        mix(x, glock(hz(note), 0.3, 0.7 + 0.15 * k, bright=0.8), 0.055 * k)
        mix(x, marimba(hz(note) / 2, 0.1, 0.4), 0.055 * k)
    n = ns(0.35)
    shimmer = svf(noise(n, rng), curve([(0, 5000), (0.35, 8000)], n, exponential=True), 3, 'bp')
    mix(x, mul(shimmer, curve([(0, 0), (0.05, 0.35), (0.35, 0)], n)), 0.18)
    return finish(x, 0.001, 0.06)


def snd_wrap(rng):
    # A gift wrapped: paper folded over with a rustle, and a bow pulled tight.
    x = silence(0.65)
    n = ns(0.35)
    rustle = svf(noise(n, rng), curve([(0, 1800), (0.35, 3200)], n, exponential=True), 0.9, 'bp')
    wobble = [0.6 + 0.4 * abs(math.sin(TAU * 9 * i / SR)) for i in range(n)]
    mix(x, mul(mul(rustle, wobble), curve([(0, 0), (0.04, 1), (0.3, 0.7), (0.35, 0)], n)))
    m = ns(0.22)
    zip_ = svf(noise(m, rng), curve([(0, 900), (0.2, 2600)], m, exponential=True), 4, 'bp')
    mix(x, mul(zip_, curve([(0, 0), (0.03, 0.8), (0.2, 0.5), (0.22, 0)], m)), 0.36)
    mix(x, glock(hz('A6'), 0.2, 0.35), 0.52)
    return finish(x, 0.002, 0.05)


def jingle_notes(x, notes, fmax):
    for at, note, dur, vel in notes:
        mix(x, glock(hz(note), dur, vel, bright=0.8, fmax=fmax), at)
        mix(x, marimba(hz(note), 0.05, vel * 0.6, fmax=fmax), at)


def snd_success(rng):
    # Partials stay under ~8 kHz so the octave-up chime is not shrill.
    x = silence(0.85)
    notes = [(0.00, 'G5', 0.35, 0.7), (0.07, 'C6', 0.35, 0.75), (0.14, 'E6', 0.35, 0.8),
             (0.21, 'G6', 0.4, 0.85), (0.30, 'C7', 0.55, 1.0), (0.30, 'E6', 0.5, 0.5),
             (0.30, 'G6', 0.5, 0.45)]
    jingle_notes(x, notes, 7500)
    return finish(reverb(x, 0.18, 0.8), 0.001, 0.12)


def snd_failure(rng):
    # Sad trombone: four "wah"s down by semitones, the last one wobbling and
    # dying away with its echo rather than stopping.
    n = ns(1.5)
    x = [0.0] * n
    steps = [(0.00, 'D4', 0.22), (0.24, 'C#4', 0.22), (0.48, 'C4', 0.22), (0.72, 'B3', 0.33)]
    for at, note, dur in steps:
        m = ns(dur + 0.03)
        f = hz(note)
        last = note == 'B3'
        fr = [f * (1 + (0.025 * math.sin(TAU * 6 * i / SR) if last else 0) -
                   (0.03 * i / m if last else 0.0)) for i in range(m)]
        tone = osc(fr, m, 'saw', limit=40)
        cut = curve([(0, 350), (0.06, 1500), (dur * 0.7, 900), (dur, 300)], m, exponential=True)
        tone = svf(tone, cut, 2.5, 'lp')
        env = adsr(m, 0.02, 0.05, 0.8, 0.05)
        if last:
            # The held note swells a little, then sinks into silence.
            m = ns(0.75)
            tone = osc([f * (1 + 0.025 * math.sin(TAU * 6 * i / SR) - 0.04 * i / m) for i in range(m)], m,
                       'saw', limit=40)
            cut = curve([(0, 350), (0.06, 1500), (0.3, 900), (0.75, 250)], m, exponential=True)
            tone = svf(tone, cut, 2.5, 'lp')
            env = curve([(0, 0), (0.02, 0.8), (0.12, 0.85), (0.3, 0.55), (0.75, 0)], m)
            env = [e * e for e in env]
        mix(x, mul(tone, env), at)
    x = lowpass1(x, 3000)
    return finish(reverb(x, 0.12), 0.003, 0.35)


def snd_happy(rng):
    n = ns(0.6)
    f0 = curve([(0, 330), (0.2, 520), (0.45, 540), (0.6, 470)], n, exponential=True)
    f0 = [f * (1 + 0.02 * math.sin(TAU * 6.5 * i / SR) * min(1, i / ns(0.2)))
          for i, f in enumerate(f0)]
    keys = [(0.0, (320, 2300, 3000)), (0.12, (780, 1350, 2800)), (0.32, (760, 1300, 2800)),
            (0.5, (420, 2100, 2900))]
    amp = curve([(0, 0), (0.05, 0.8), (0.15, 1), (0.45, 0.9), (0.6, 0)], n)
    v = speak(keys, f0, amp, rng, breath=0.03, source='saw', limit=14)
    x = scale(v, 0.9)
    for k, note in enumerate(['C6', 'E6', 'G6', 'C7', 'E7']):
        mix(x, glock(hz(note), 0.3, 0.22 - 0.02 * k, fmax=9000), 0.08 + 0.05 * k)
    return finish(reverb(x, 0.15, 0.8), 0.002, 0.05)


def snd_timer_beep(rng):
    # It sounds every second once the bonus drops, so it must not click or
    # poke: a rounded 18 ms swell, a lower pitch and a soft decay.
    n = ns(0.11)
    x = [math.sin(TAU * 1046.5 * i / SR) + 0.08 * math.sin(TAU * 2093 * i / SR) for i in range(n)]
    env = curve([(0, 0), (0.018, 1), (0.04, 0.75), (0.11, 0)], n)
    env = [0.5 - 0.5 * math.cos(math.pi * e) for e in env]
    return finish(mul(x, env), 0.012, 0.03)


def snd_ranking(rng):
    x = silence(0.72)
    n = ns(0.3)
    f = curve([(0, 150), (0.06, 55), (0.3, 42)], n, exponential=True)
    thud = mul(osc(f, n), expdecay(n, 0.07, attack=0.0015))
    slap = mul(svf(noise(n, rng), 900, 0.8, 'lp'), expdecay(n, 0.02, attack=0.0005))
    wood = modes(240, [(1, 0.5, 0.03), (2.3, 0.2, 0.015)], n)
    mix(x, [a + 0.7 * b + c for a, b, c in zip(thud, slap, wood)])
    pent = ['C6', 'D6', 'E6', 'G6', 'A6', 'C7', 'D7', 'E7']
    at = 0.07
    for k in range(9):
        note = pent[min(len(pent) - 1, k + rng.choice((-1, 0, 0, 1)))]
        mix(x, glock(hz(note), 0.35, 0.3 * (1 - k / 12)), at)
        at += rng.uniform(0.035, 0.06)
    return finish(reverb(x, 0.15, 0.8), 0.0008, 0.08)


def clap_grain(rng):
    n = ns(0.045)
    centre = rng.uniform(900, 2200)
    x = svf(noise(n, rng), centre, rng.uniform(1.2, 2.0), 'bp')
    env = [0.0] * n
    # A clap is two or three quick air bursts fused together.
    for k in range(rng.choice((2, 3))):
        e = expdecay(n - ns(0.004 * k), rng.uniform(0.005, 0.011), attack=0.0004)
        for i, v in enumerate(e):
            env[i + ns(0.004 * k)] += v * (0.6 if k else 1.0)
    return mul(x, env)


def applause(dur, people, rng, rate=(3.5, 5.5), stop=(0.5, 0.95)):
    x = silence(dur)
    grains = [clap_grain(rng) for _ in range(40)]
    for _ in range(people):
        t = rng.uniform(0, 0.2)
        period = 1 / rng.uniform(*rate)
        loud = rng.uniform(0.35, 1.0)
        end = dur * rng.uniform(*stop)
        while t < end:
            fade = min(1.0, (end - t) / 0.4)
            mix(x, rng.choice(grains), t, loud * fade * rng.uniform(0.7, 1.0))
            t += period * rng.uniform(0.88, 1.12)
    return x


def snd_applaud(rng):
    x = applause(2.5, 18, rng, stop=(0.5, 0.95))
    x = reverb(x, 0.25, 1.2)
    return finish(x, 0.01, 0.25)


def snd_candy_fire(rng):
    n = ns(0.25)
    f = curve([(0, 1700), (0.16, 380), (0.25, 300)], n, exponential=True)
    pew = mul(osc(f, n, 'tri', limit=5), curve([(0, 0), (0.004, 1), (0.08, 0.7), (0.25, 0)], n))
    m = ns(0.03)
    pop = mul(osc(curve([(0, 400), (0.03, 1100)], m, exponential=True), m),
              curve([(0, 0), (0.003, 1), (0.03, 0)], m))
    x = scale(pew, 0.8)
    mix(x, pop, 0, 0.7)
    return finish(x, 0.0008, 0.03)


def snd_gong(rng):
    n = ns(2.0)
    f0 = 110.0
    partials = [(1.0, 1.0, 1.6), (1.47, 0.55, 1.2), (2.0, 0.45, 1.1), (2.07, 0.4, 1.0),
            (2.74, 0.35, 0.8), (3.38, 0.3, 0.7), (4.12, 0.22, 0.55), (5.03, 0.16, 0.45),
            (6.21, 0.12, 0.35), (7.6, 0.08, 0.28)]
    x = [0.0] * n
    glide = curve([(0, 1.015), (0.5, 1.0)], n)
    for ratio, amp, tau in partials:
        fr = [f0 * ratio * g for g in glide]
        v = mul(osc(fr, n, phase=rng.random()), expdecay(n, tau, attack=0.004))
        for i in range(n):
            x[i] += v[i] * amp
    # The shimmer that blooms a moment after the strike.
    for ratio, amp in ((8.9, 0.06), (11.3, 0.05), (13.7, 0.03)):
        env = curve([(0, 0), (0.25, 1), (2.0, 0.05)], n)
        v = mul(osc(f0 * ratio, n, phase=rng.random()), env)
        for i in range(n):
            x[i] += v[i] * amp
    strike = mul(svf(noise(n, rng), 500, 0.7, 'lp'), expdecay(n, 0.015, attack=0.001))
    x = [a + 0.3 * b for a, b in zip(x, strike)]
    return finish(reverb(x, 0.2, 1.3), 0.003, 0.6)


def snd_spider_death(rng):
    n = ns(0.3)
    cut = curve([(0, 4500), (0.05, 900), (0.3, 300)], n, exponential=True)
    splat = mul(svf(noise(n, rng), cut, 0.9, 'lp'), expdecay(n, 0.05, attack=0.001))
    sq = curve([(0, 1400), (0.16, 280)], n, exponential=True)
    src = [a + 0.5 * b for a, b in zip(noise(n, rng), osc(90, n, 'saw', limit=30))]
    squelch = mul(svf(src, sq, 6, 'bp'), curve([(0, 0), (0.01, 1), (0.12, 0.5), (0.22, 0)], n))
    x = [a + 0.8 * b for a, b in zip(splat, squelch)]
    for _ in range(4):
        m = ns(0.014)
        f = rng.uniform(550, 800)
        drop = mul(osc(curve([(0, f), (0.014, f * 1.9)], m, exponential=True), m),
                   curve([(0, 0), (0.002, 1), (0.014, 0)], m))
        mix(x, drop, rng.uniform(0.07, 0.24), 0.35)
    return finish(x, 0.0008, 0.04)


def engine(rate, n, rng, bright, wrap=False):
    """Exhaust pulses at `rate` per second (per-sample list) through the fixed
    resonances of an exhaust pipe; wrap makes it loop over its own length."""
    imp = [0.0] * n
    p = rng.random()
    width = ns(0.0015)
    shape = [math.sin(math.pi * i / width) ** 2 for i in range(width)]
    count = 0
    for i in range(n):
        p += rate[i] / SR
        if p >= 1:
            p -= 1
            count += 1
            # Cylinders are never quite alike: a lumpy, living idle.
            g = (1.0, 0.75, 0.9, 0.65)[count % 4] * rng.uniform(0.85, 1.15)
            for j, s in enumerate(shape):
                k = i + j
                if k < n:
                    imp[k] += g * s
                elif wrap:
                    imp[k - n] += g * s
    rumble = noise(n, rng, 0.15)
    src = [a + b * a for a, b in zip(imp, rumble)]

    def voice(sig):
        out = [0.0] * len(sig)
        for fc, q, g in ((85, 4, 1.0), (210, 3, 0.6), (480, 3, 0.35), (1100, 2, 0.12 * bright)):
            y = svf(sig, fc, q, 'bp')
            for i in range(len(sig)):
                out[i] += y[i] * g
        return lowpass1(out, 900 + 2600 * bright)

    return circular(voice, src, 0.5) if wrap else voice(src)


def snd_car_idle(rng):
    # 27 pulses a second for 2 s: whole cycles, so the loop has no seam.
    n = ns(2.0)
    x = engine(const(27.0, n), n, rng, 0.2, wrap=True)
    x = circular(dc_block, x, 0.5)
    return normalise(x)


def snd_car_accel(rng):
    n = ns(1.5)
    rate = curve([(0, 27), (0.15, 34), (0.9, 95), (1.3, 125), (1.5, 130)], n, exponential=True)
    bright = 0.6
    x = engine(rate, n, rng, bright)
    whine = mul(osc([r * 4 for r in rate], n), curve([(0, 0), (0.4, 0.02), (1.5, 0.05)], n))
    amp = curve([(0, 0.55), (0.25, 0.9), (1.5, 1.0)], n)
    x = [a * e + w for a, e, w in zip(x, amp, whine)]
    return finish(x, 0.01, 0.15)


def snd_car_door(rng):
    n = ns(0.4)
    x = [0.0] * n
    latch = mul(svf(noise(n, rng), 3500, 2, 'bp'), expdecay(n, 0.004, attack=0.0003))
    mix(x, latch, 0, 0.35)
    m = n - ns(0.012)
    thud = modes(68, [(1, 1, 0.06), (2.1, 0.5, 0.04), (6.5, 0.2, 0.025), (19, 0.05, 0.03)], m, 0.001)
    whump = mul(svf(noise(m, rng), 280, 0.8, 'lp'), expdecay(m, 0.04, attack=0.001))
    mix(x, [a + 1.2 * b for a, b in zip(thud, whump)], 0.012)
    mix(x, latch[:ns(0.05)], 0.06, 0.18)  # the catch seating
    return finish(reverb(x, 0.1, 0.6), 0.0005, 0.08)


def snd_zombie(rng):
    n = ns(1.0)
    f0 = curve([(0, 92), (0.18, 112), (0.6, 88), (1.0, 70)], n, exponential=True)
    f0 = [f * (1 + 0.03 * math.sin(TAU * 4.5 * i / SR)) for i, f in enumerate(f0)]
    keys = [(0.0, (420, 800, 2300)), (0.25, (560, 1050, 1700)), (0.6, (620, 1250, 1600)),
            (1.0, (480, 1100, 1650))]
    amp = curve([(0, 0), (0.08, 0.8), (0.3, 1.0), (0.75, 0.85), (1.0, 0)], n)
    # Vocal fry: every other glottal pulse weaker, a rough creak.
    fry = [0.7 + 0.3 * math.sin(TAU * 0.5 * 92 * i / SR) for i in range(n)]
    amp = [a * f for a, f in zip(amp, fry)]
    v = speak(keys, f0, amp, rng, qs=(4, 6, 8), gains=(1.0, 0.6, 0.35),
              breath=0.18, jitter=0.02, limit=150)
    return finish(reverb(v, 0.12), 0.01, 0.08)


def snd_dog(rng):
    n = ns(0.4)
    x = [0.0] * n
    m = ns(0.24)
    f0 = curve([(0, 320), (0.03, 620), (0.1, 470), (0.24, 300)], m, exponential=True)
    keys = [(0.0, (450, 1100, 2600)), (0.04, (950, 1650, 2900)), (0.14, (800, 1450, 2700)),
            (0.24, (550, 1200, 2500))]
    amp = curve([(0, 0), (0.012, 1), (0.07, 0.85), (0.24, 0)], m)
    bark = speak(keys, f0, amp, rng, qs=(3, 5, 6), gains=(1.0, 0.7, 0.4),
                 breath=0.45, jitter=0.04, limit=60)
    mix(x, bark)
    return finish(reverb(x, 0.15, 0.7), 0.001, 0.06)


def coin_hit(rng, f, vel):
    n = ns(0.16)
    partials = [(1, 1, 0.07), (1.51, 0.6, 0.05), (2.21, 0.45, 0.035), (2.93, 0.3, 0.025)]
    return scale(modes(f, partials, n, 0.0003), vel)


def snd_coin_return(rng):
    x = silence(0.62)
    tray = modes(720, [(1, 1, 0.08), (1.58, 0.6, 0.06), (2.63, 0.4, 0.04)], ns(0.3), 0.0005)
    for start in (0.0, 0.06, 0.14):
        f = rng.uniform(2600, 3600)
        t, gap, vel = start, 0.09, 1.0
        mix(x, tray, start, 0.35)
        for _ in range(5):
            mix(x, coin_hit(rng, f * rng.uniform(0.98, 1.02), vel), t)
            t += gap
            gap *= 0.62
            vel *= 0.6
    return finish(reverb(x, 0.12, 0.6), 0.0005, 0.08)


def snd_arcade(rng):
    x = silence(0.8)
    notes = [(0.0, 'G5', 0.06), (0.065, 'C6', 0.06), (0.13, 'E6', 0.06),
             (0.195, 'G6', 0.06), (0.26, 'E6', 0.06), (0.325, 'C7', 0.4)]
    for at, note, dur in notes:
        m = ns(dur)
        f = hz(note)
        fr = [f * (1 + 0.012 * math.sin(TAU * 7 * i / SR) * min(1, i / ns(0.1)))
              for i in range(m)] if dur > 0.1 else f
        tone = pulse_wave(fr, m, 0.25)
        env = adsr(m, 0.002, 0.05, 0.7, 0.02) if dur < 0.1 else \
            curve([(0, 0), (0.002, 1), (0.1, 0.7), (dur, 0)], m)
        mix(x, mul(tone, env), at, 0.6)
    # Chip timbre, but rounded off: bright squares tire the ear.
    x = svf(svf(delay_echo(x, 0.13, 0.25, 0.35), 4500, 0.6), 6000, 0.6)
    return finish(x, 0.001, 0.05)


def snd_swipe(rng):
    n = ns(0.3)
    centre = curve([(0, 450), (0.13, 2800), (0.3, 1300)], n, exponential=True)
    x = svf(noise(n, rng), centre, 1.3, 'bp')
    low = svf(noise(n, rng), 600, 0.7, 'lp')
    env = [math.sin(math.pi * min(1, i / n)) ** 2 * (1 - 0.4 * i / n) for i in range(n)]
    return finish(mul([a + 0.35 * b for a, b in zip(x, low)], env), 0.005, 0.03)


def snd_sports_crowd(rng):
    dur = 2.0
    n = ns(dur)
    vowels = [(520, 1850, 2600), (780, 1250, 2500), (520, 920, 2400)]
    groups = [[0.0] * n for _ in vowels]
    for v in range(24):
        start = rng.uniform(0, 0.25)
        base = rng.uniform(140, 380)
        m = n - ns(start)
        f0 = curve([(0, base * 0.8), (0.3, base * 1.15), (m / SR, base * rng.uniform(0.95, 1.1))],
                   m, exponential=True)
        wob = smooth_random(m, 6, rng)
        f0 = [f * (1 + 0.03 * w) for f, w in zip(f0, wob)]
        env = curve([(0, 0), (0.15, 1), (rng.uniform(1.1, 1.6), 0.8), (m / SR, 0)], m)
        mix(groups[v % 3], mul(osc(f0, m, 'glottal', limit=40), env), start,
            rng.uniform(0.5, 1.0))
    x = [0.0] * n
    for g, (f1, f2, f3) in zip(groups, vowels):
        for fc, q, gain in ((f1, 4, 1.0), (f2, 6, 0.5), (f3, 8, 0.25)):
            y = svf(g, fc, q, 'bp')
            for i in range(n):
                x[i] += y[i] * gain
    roar = mul(svf(noise(n, rng), 1200, 0.6, 'bp'),
               curve([(0, 0), (0.2, 1), (1.4, 0.8), (dur, 0.1)], n))
    level = peak(x)
    x = [a + 0.6 * level * b for a, b in zip(x, roar)]
    for start, f in ((0.25, 2400), (0.7, 2900)):
        m = ns(0.45)
        fr = curve([(0, f * 0.8), (0.12, f), (0.45, f * 0.95)], m, exponential=True)
        fr = [q * (1 + 0.01 * math.sin(TAU * 9 * i / SR)) for i, q in enumerate(fr)]
        mix(x, mul(osc(fr, m), curve([(0, 0), (0.05, 1), (0.35, 0.8), (0.45, 0)], m)),
            start, 0.12 * level)
    claps = applause(dur, 10, rng, rate=(4, 6), stop=(0.6, 1.0))
    g = 0.5 * level / peak(claps)
    x = [a + g * b for a, b in zip(x, claps)]
    return finish(reverb(x, 0.25, 1.3), 0.05, 0.4)


def snd_paper_rip(rng):
    n = ns(0.5)
    rate = curve([(0, 250), (0.08, 600), (0.15, 1800), (0.38, 1500), (0.46, 500)], n)
    crack = [0.0] * n
    k = math.exp(-1 / (0.0012 * SR))
    e = 0.0
    for i in range(n):
        if rng.random() < rate[i] / SR:
            e += rng.expovariate(1.0)
        crack[i] = e
        e *= k
    hi = svf(noise(n, rng), curve([(0, 2500), (0.45, 4200)], n, exponential=True), 1.1, 'bp')
    fib = svf(noise(n, rng), 900, 1.5, 'bp')
    x = [c * (a + 0.4 * b) for c, a, b in zip(crack, hi, fib)]
    env = curve([(0, 0.6), (0.12, 1.0), (0.44, 0.9), (0.5, 0.0)], n)
    return finish(mul(x, env), 0.002, 0.03)


def snd_egg_crack(rng):
    x = silence(0.3)
    m = ns(0.06)
    tok = modes(760, [(1, 1, 0.008), (2.2, 0.5, 0.004)], m, 0.0004)
    mix(x, tok, 0.0)
    # The shell gives way in a rush of tiny snaps, then a smaller second one.
    for t0, span, count, gain in ((0.03, 0.06, 16, 2.2), (0.13, 0.04, 8, 1.3)):
        for _ in range(count):
            g = ns(0.005)
            grain = mul(svf(noise(g, rng), rng.uniform(1800, 5000), 2.0, 'bp'),
                        expdecay(g, rng.uniform(0.0006, 0.0015), attack=0.0001))
            mix(x, grain, t0 + span * rng.random() ** 1.5, gain * rng.uniform(0.4, 1.0))
    m = ns(0.06)
    glop = mul(osc(curve([(0, 320), (0.06, 150)], m, exponential=True), m),
               curve([(0, 0), (0.01, 1), (0.06, 0)], m))
    mix(x, glop, 0.21, 0.25)
    return finish(x, 0.0004, 0.03)


def snd_egg_cooking(rng):
    n = ns(2.0)
    # Sizzle is countless bursting droplets over a soft hiss.
    wander = smooth_random(n, 9, rng)
    crackle = [0.0] * n
    k = math.exp(-1 / (0.0004 * SR))
    e = 0.0
    for i in range(n):
        if rng.random() < (500 + 300 * wander[i]) / SR:
            e += rng.expovariate(1.0)
        crackle[i] = e
        e *= k
    grit = [c * v for c, v in zip(crackle, noise(n, rng))]
    grit = svf(svf(grit, 2500, 0.7, 'hp'), 9000, 0.7, 'lp')
    hiss = svf(svf(noise(n, rng), 3000, 0.7, 'hp'), 8000, 0.7, 'lp')
    x = [a + 0.12 * b * (0.7 + 0.3 * w) for a, b, w in zip(grit, hiss, wander)]
    for _ in range(60):
        g = ns(0.006)
        pop = mul(svf(noise(g, rng), rng.uniform(2000, 7000), 3, 'bp'),
                  expdecay(g, rng.uniform(0.0008, 0.002), attack=0.0001))
        mix(x, pop, rng.uniform(0, 1.98), min(0.9, rng.expovariate(2.5)))
    env = curve([(0, 0), (0.03, 1.0), (0.25, 0.8), (1.6, 0.7), (2.0, 0.0)], n)
    # Single droplets spike far above the rest; squashing them lets the
    # sizzle itself be heard.
    return finish(mul(soft_limit(normalise(x, 1.0), 3.0), env), 0.005, 0.3)


def snd_glass_break(rng):
    n = ns(0.8)
    x = [0.0] * n
    crash = mul(svf(noise(n, rng), 1500, 0.7, 'hp'), expdecay(n, 0.03, attack=0.0005))
    mix(x, crash, 0, 0.8)
    for _ in range(70):
        t = min(0.7, rng.expovariate(1 / 0.12))
        f = rng.uniform(2200, 6500)
        m = ns(0.2)
        tau = rng.uniform(0.02, 0.09)
        shard = modes(f, [(1, 1, tau), (rng.uniform(1.6, 2.3), 0.5, tau * 0.6)], m, 0.0003)
        mix(x, shard, t, 0.35 * rng.uniform(0.3, 1.0) * (1 - t))
    return finish(reverb(x, 0.2, 0.9), 0.0005, 0.08)


def snd_ttt_place(rng):
    # A piece set down on the board: a wooden tock and a short mallet note.
    # Mr. Smart's pieces play it lower.
    x = silence(0.32)
    n = ns(0.05)
    mix(x, modes(620, [(1, 1, 0.012), (2.7, 0.3, 0.005)], n, attack=0.0008), 0, 0.8)
    mix(x, mul(svf(noise(n, rng), 2500, 0.9, 'bp'), expdecay(n, 0.004, attack=0.0005)), 0, 0.25)
    mix(x, marimba(hz('G5'), 0.08, 0.7), 0.004)
    return finish(x, 0.0005, 0.06)


def snd_shield_block(rng):
    # A hammer turned away by a shield: a bright metal clang that rings off.
    x = silence(0.7)
    n = ns(0.65)
    mix(x, modes(740, [(1, 1, 0.22), (2.41, 0.55, 0.12), (3.9, 0.35, 0.07), (5.8, 0.2, 0.04)], n,
                 attack=0.0006, fmax=9000))
    m = ns(0.04)
    mix(x, mul(svf(noise(m, rng), 3500, 0.8, 'hp'), expdecay(m, 0.006, attack=0.0003)), 0, 0.5)
    return finish(reverb(x, 0.15, 0.7), 0.0005, 0.12)


def snd_bottle_squirt(rng):
    n = ns(0.4)
    rate = [80 * (1 + 0.35 * w) for w in smooth_random(n, 25, rng)]
    buzz = osc(rate, n, 'saw', limit=60)
    src = [b + 0.6 * h for b, h in zip(buzz, noise(n, rng))]
    x = [a + 0.5 * b for a, b in zip(svf(src, 650, 3, 'bp'), svf(src, 1500, 3, 'bp'))]
    env = curve([(0, 0), (0.02, 1), (0.18, 0.8), (0.24, 0.0), (0.28, 0), (0.3, 0.6),
                 (0.36, 0)], n)
    x = mul(x, env)
    for _ in range(7):
        m = ns(0.012)
        f = rng.uniform(350, 650)
        b = mul(osc(curve([(0, f), (0.012, f * 2)], m, exponential=True), m),
                curve([(0, 0), (0.002, 1), (0.012, 0)], m))
        mix(x, b, rng.uniform(0.02, 0.34), 0.25)
    return finish(x, 0.002, 0.03)


def snd_baby_laughing(rng):
    n = ns(1.2)
    x = [0.0] * n
    starts = [0.0, 0.19, 0.36, 0.52, 0.68]
    for k, t in enumerate(starts):
        last = k == len(starts) - 1
        dur = 0.42 if last else 0.15
        m = ns(dur)
        top = 560 - 25 * k
        f0 = curve([(0, top * 0.9), (0.04, top * 1.08), (dur, top * (0.7 if last else 0.85))], m,
                   exponential=True)
        keys = [(0.0, (700, 1900, 3900)), (0.04, (1100, 1900, 3900)), (dur, (1000, 1800, 3800))]
        amp = curve([(0, 0), (0.035, 0.2), (0.05, 1), (dur * 0.6, 0.7), (dur, 0)], m)
        # The "h" of each "ha" is the same throat, breath only.
        breath = [0.3 if i < ns(0.035) else 0.08 for i in range(m)]
        buzz = speak(keys, f0, amp, rng, qs=(4, 6, 8), breath=0.0, limit=30)
        hiss = svf(mul(noise(m, rng), [b * e for b, e in zip(breath, amp)]), 1700, 1.0, 'bp')
        mix(x, [a + 2.5 * b for a, b in zip(buzz, hiss)], t)
    return finish(reverb(x, 0.12, 0.7), 0.003, 0.1)


def snd_baby_eating(rng):
    n = ns(0.8)
    x = [0.0] * n
    for t, pitch in ((0.0, 330), (0.38, 300)):
        m = ns(0.34)
        f0 = curve([(0, pitch), (0.12, pitch * 1.1), (0.34, pitch * 0.9)], m, exponential=True)
        nasal = (280, 1700, 3300)
        open_ = (950, 1500, 3600)
        keys = [(0.0, nasal), (0.06, nasal), (0.1, open_), (0.2, open_), (0.25, nasal),
                (0.34, nasal)]
        amp = curve([(0, 0), (0.02, 0.45), (0.06, 0.5), (0.1, 1.0), (0.2, 0.9), (0.25, 0.4),
                     (0.32, 0.3), (0.34, 0)], m)
        v = speak(keys, f0, amp, rng, qs=(4, 7, 9), gains=(1.0, 0.45, 0.2), breath=0.02, limit=30)
        mix(x, v, t)
        g = ns(0.01)
        smack = mul(svf(noise(g, rng), 1400, 2, 'bp'), expdecay(g, 0.002, attack=0.0003))
        mix(x, smack, t + 0.31, 0.5 * peak(v))
    return finish(x, 0.003, 0.05)


# ---------------------------------------------------------------------------
# 7. Music

class Loop:
    """A loop of whole bars. Notes are mixed in with wrap-around, so whatever
    rings past the last bar sounds again at the start: the seam is inaudible."""

    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat = 60.0 / bpm
        assert abs(self.beat * SR - round(self.beat * SR)) < 1e-6, 'beat must be whole samples'
        self.beat_n = int(round(self.beat * SR))
        self.n = self.beat_n * beats_per_bar * bars
        self.bar_beats = beats_per_bar
        self.bus = {}
        self._cache = {}

    def at(self, bar, beat):
        return (bar * self.bar_beats) * self.beat_n + int(round(beat * self.beat_n))

    def add(self, bus, bar, beat, sound, gain=1.0):
        dst = self.bus.setdefault(bus, [0.0] * self.n)
        mix_wrap(dst, sound, self.at(bar, beat), gain)

    def cached(self, key, make):
        if key not in self._cache:
            self._cache[key] = make()
        return self._cache[key]

    def melody(self, bus, bar0, text, make, gain=1.0):
        """text: 'E5:.5 G5:.5 r:1 ...' in beats, running over bars from bar0."""
        pos = 0.0
        for tok in text.split():
            note, length = tok.split(':')
            length = float(length)
            if note != 'r':
                snd = self.cached((bus, note, length), lambda: make(hz(note), length * self.beat))
                self.add(bus, bar0, pos, snd, gain)
            pos += length

    def render(self, gains, wet=0.15, size=1.0):
        out = [0.0] * self.n
        for name, g in gains.items():
            for i, v in enumerate(self.bus.get(name, ())):
                out[i] += v * g
        out = circular(lambda s: reverb(s, wet, size), out, 3.0)
        out = circular(dc_block, out, 1.0)
        out = normalise(out, 1.0)
        return normalise(soft_limit(out), MUSIC_PEAK)


CHORDS = {
    'C': ['C4', 'E4', 'G4'], 'Am': ['A3', 'C4', 'E4'], 'F': ['F3', 'A3', 'C4'],
    'G': ['G3', 'B3', 'D4'], 'Dm': ['D4', 'F4', 'A4'], 'Em': ['E3', 'G3', 'B3'],
    'E': ['E3', 'G#3', 'B3'],
    'Cmaj7': ['C4', 'E4', 'G4', 'B4'], 'Am7': ['A3', 'C4', 'E4', 'G4'],
    'Fmaj7': ['F3', 'A3', 'C4', 'E4'], 'G6': ['G3', 'B3', 'D4', 'E4'],
}
ROOT = {'C': 'C3', 'Am': 'A2', 'F': 'F2', 'G': 'G2', 'Dm': 'D3', 'Em': 'E2', 'E': 'E2',
        'Cmaj7': 'C3', 'Am7': 'A2', 'Fmaj7': 'F2', 'G6': 'G2'}


def transpose(note, semis):
    return midi(note) + semis


def music_menu(rng):
    """Cheerful marimba tune over plucks and a soft groove, 120 bpm, 16 bars."""
    L = Loop(120, 16)
    prog = ['C', 'Am', 'F', 'G', 'C', 'Am', 'Dm', 'G', 'F', 'G', 'Em', 'Am', 'Dm', 'G', 'C', 'G']
    lead = [
        'E5:.5 G5:.5 C6:1 G5:.5 E5:.5 G5:1', 'A5:1 G5:.5 E5:.5 C5:1 r:1',
        'F5:.5 A5:.5 C6:1 A5:.5 F5:.5 A5:1', 'G5:1.5 F5:.5 E5:.5 D5:.5 B4:1',
        'E5:.5 G5:.5 C6:1 D6:.5 C6:.5 G5:1', 'A5:.5 C6:.5 E6:1 D6:.5 C6:.5 A5:1',
        'F5:.5 A5:.5 D6:1 C6:.5 A5:.5 F5:1', 'G5:1 B5:.5 D6:.5 G5:1 r:1',
        'C6:1 A5:.5 C6:.5 F6:1 C6:1', 'B5:1 G5:.5 B5:.5 D6:1.5 r:.5',
        'E6:.5 D6:.5 B5:1 G5:.5 B5:.5 E5:1', 'A5:1.5 G5:.5 E5:.5 G5:.5 A5:1',
        'F5:.5 E5:.5 D5:.5 F5:.5 A5:1 D6:1', 'B5:.5 A5:.5 G5:.5 B5:.5 D6:1 r:1',
        'C6:1 G5:.5 E5:.5 G5:.5 C6:.5 E6:1', 'D6:.5 C6:.5 B5:.5 A5:.5 G5:1 D5:1',
    ]
    mar = lambda f, d: marimba(f, d)
    for bar, (chord, line) in enumerate(zip(prog, lead)):
        L.melody('lead', bar, line, mar)
        tones = CHORDS[chord]
        # Plucked chord tones in eighths under the tune.
        arp = [tones[0], tones[1], tones[2], tones[1]] * 2
        for k, note in enumerate(arp):
            snd = L.cached(('arp', note), lambda: pluck(hz(note), 0.3, rng, bright=0.45))
            L.add('arp', bar, k * 0.5, snd, 0.8 if k % 2 == 0 else 0.6)
        root = ROOT[chord]
        fifth = transpose(root, 7)
        for beat, note, length in ((0, midi(root), 1.4), (1.5, fifth, 0.45), (2, midi(root), 0.9),
                                   (3, midi(root) + 12, 0.9)):
            snd = L.cached(('bass', note, length), lambda: sub_bass(hz(note), length * L.beat))
            L.add('bass', bar, beat, snd)
        L.add('pad', bar, 0, L.cached(('pad', chord), lambda: pad(
            [hz(t) for t in tones], 4 * L.beat, rng, cutoff=1400)))
        for beat in (0, 2):
            L.add('drums', bar, beat, L.cached('kick', kick))
        for beat in (1, 3):
            L.add('drums', bar, beat, L.cached('snap', lambda: snap(rng)), 0.35)
        for k in range(8):
            L.add('drums', bar, k * 0.5, L.cached(('shk', k % 2), lambda: shaker(rng)),
                  0.22 if k % 2 else 0.12)
    return L.render({'lead': 0.6, 'arp': 1.0, 'bass': 0.5, 'pad': 0.35, 'drums': 0.7},
                    wet=0.18)


def music_results(rng):
    """Calm: pads, electric piano and a slow bell line, 90 bpm, 12 bars."""
    L = Loop(90, 12)
    prog = ['Cmaj7', 'Am7', 'Fmaj7', 'G6'] * 3
    bells = [
        None, None, None, None,
        'E5:2 G5:1 B5:1', 'C6:3 A5:1', 'A5:2 G5:1 E5:1', 'D5:3 r:1',
        'G5:2 E5:1 G5:1', 'A5:2 C6:2', 'C6:1 A5:1 G5:1 E5:1', 'D5:2 G4:2',
    ]

    def vib(f, d):
        n = ns(d + 1.2)
        x = modes(f, [(1, 1, 0.9), (4.0, 0.12, 0.12)], n, attack=0.003)
        trem = [1 + 0.12 * math.sin(TAU * 4.5 * i / SR) for i in range(n)]
        return fades(mul(x, trem), 0, 0.1)

    for bar, chord in enumerate(prog):
        tones = CHORDS[chord]
        L.add('pad', bar, 0, L.cached(('pad', chord), lambda: pad(
            [hz(t) for t in tones], 4 * L.beat, rng, cutoff=1100, attack=0.8, release=1.2)))
        up = [transpose(t, 12) for t in tones]
        order = [up[0], up[1], up[2], up[3] if len(up) > 3 else up[0] + 12] * 2
        for k, m in enumerate(order):
            snd = L.cached(('ep', m), lambda: epiano(hz(m), L.beat * 0.9))
            L.add('ep', bar, k * 0.5, snd, 0.9 if k % 4 == 0 else 0.6)
        root = ROOT[chord]
        for beat, length in ((0, 2.6), (3, 0.9)):
            snd = L.cached(('bass', root, length), lambda: sub_bass(hz(root), length * L.beat))
            L.add('bass', bar, beat, snd)
        if bells[bar]:
            L.melody('bell', bar, bells[bar], vib)
        if bar >= 4:
            for k in range(4):
                L.add('shk', bar, k + 0.5, L.cached('shk', lambda: shaker(rng, dur=0.08)), 0.5)
    # Calm and airy, so at the same peak it would sit far above the menu
    # music and the effects; trimmed to their integrated loudness.
    return scale(L.render({'pad': 0.55, 'ep': 0.35, 'bass': 0.45, 'bell': 0.7, 'shk': 0.6},
                          wet=0.3, size=1.3), 10 ** (RESULTS_TRIM_DB / 20))


def music_final(rng):
    """Tense but fun: pizzicato ostinato, a ticking clock, stabs, 140 bpm, 16 bars."""
    L = Loop(140, 16)
    prog = ['Am', 'F', 'Dm', 'E'] * 4
    lead = [None] * 4 + [
        'A5:.5 r:.5 E5:.5 A5:.5 C6:.5 B5:.5 A5:.5 E5:.5',
        'F5:.5 r:.5 C5:.5 F5:.5 A5:.5 G5:.5 F5:.5 C5:.5',
        'D5:.5 F5:.5 A5:.5 D6:.5 C6:.5 A5:.5 F5:.5 A5:.5',
        'G#5:1 B5:.5 G#5:.5 E5:1 r:1',
        'C6:.5 B5:.5 C6:.5 E6:.5 A5:1 r:1',
        'A5:.5 G5:.5 A5:.5 C6:.5 F5:1 r:1',
        'F5:.5 E5:.5 F5:.5 A5:.5 D5:.5 F5:.5 A5:.5 D6:.5',
        'B5:.5 C6:.5 B5:.5 G#5:.5 E5:.5 F5:.5 G#5:.5 B5:.5',
        'A5:.5 r:.5 A5:.5 r:.5 C6:.5 A5:.5 E6:1',
        'C6:.5 r:.5 C6:.5 r:.5 A5:.5 C6:.5 F6:1',
        'D6:.5 C6:.5 A5:.5 F5:.5 D5:.5 F5:.5 A5:.5 C6:.5',
        'B5:1 G#5:.5 E5:.5 D5:.5 E5:.5 G#5:.5 B5:.5',
    ]

    def stacc(f, d):
        n = ns(0.22)
        x = modes(f, [(1, 1, 0.09), (3.99, 0.3, 0.02), (2.0, 0.15, 0.05)], n, attack=0.0015)
        return fades(x, 0, 0.03)

    for bar, chord in enumerate(prog):
        root = midi(ROOT[chord])
        pattern = [0, 0, 12, 0, 7, 0, 12, 7]
        for k, off in enumerate(pattern):
            m = root + 12 + off
            snd = L.cached(('pz', m), lambda: pluck(hz(m), 0.18, rng, bright=0.35, damp=1.0))
            L.add('pizz', bar, k * 0.5, snd, 1.0 if k % 2 == 0 else 0.7)
        for k in range(8):
            f = 1900 if k % 2 == 0 else 1450
            L.add('tick', bar, k * 0.5, L.cached(('wb', f), lambda: woodblock(f)),
                  0.6 if k % 4 == 0 else 0.35)
        for beat in (0, 2):
            L.add('drums', bar, beat, L.cached('kick', kick))
        if bar >= 8:
            for beat in (1, 3):
                L.add('drums', bar, beat, L.cached('snap', lambda: snap(rng)), 0.45)
        # Short chord stabs on the off-beats of every second bar.
        if bar % 2 == 1:
            tones = [hz(t) for t in CHORDS[chord]]
            st = L.cached(('stab', chord), lambda: pad(
                tones, 0.18, rng, cutoff=2500, attack=0.005, release=0.06))
            for beat in (1.5, 3.5):
                L.add('stab', bar, beat, st)
        if lead[bar]:
            L.melody('lead', bar, lead[bar], stacc)
    # A quick snare run at the very end pulls the loop back to its start.
    for k in range(4):
        L.add('drums', 15, 3 + k * 0.25, L.cached('snap', lambda: snap(rng)), 0.2 + 0.1 * k)
    out = L.render({'pizz': 1.2, 'tick': 0.5, 'drums': 0.6, 'stab': 0.5, 'lead': 0.8},
                   wet=0.12, size=0.9)
    return normalise(soft_limit(normalise(out, 1.0), FINAL_DRIVE), FINAL_PEAK)


# ---------------------------------------------------------------------------
# 8. Output

# name, file, maker, streamed music
SOUNDS = [
    ('snd_click', 'click.wav', snd_click, False),
    ('snd_success', 'success.wav', snd_success, False),
    ('snd_failure', 'failure.wav', snd_failure, False),
    ('snd_happy', 'happy.wav', snd_happy, False),
    ('snd_music', 'music.ogg', music_menu, True),
    ('snd_timer_beep', 'timer_beep.wav', snd_timer_beep, False),
    ('snd_ranking', 'ranking.wav', snd_ranking, False),
    ('snd_applaud', 'applaud.wav', snd_applaud, False),
    ('snd_music_results', 'music_results.ogg', music_results, True),
    ('snd_candy_fire', 'candy_fire.wav', snd_candy_fire, False),
    ('snd_gong', 'gong.wav', snd_gong, False),
    ('snd_spider_death', 'spider_death.wav', snd_spider_death, False),
    ('snd_final_challenge', 'final_challenge.ogg', music_final, True),
    ('snd_car_idle', 'car_idle.wav', snd_car_idle, False),
    ('snd_car_accel', 'car_accel.wav', snd_car_accel, False),
    ('snd_car_door', 'car_door.wav', snd_car_door, False),
    ('snd_zombie', 'zombie.wav', snd_zombie, False),
    ('snd_dog', 'dog.wav', snd_dog, False),
    ('snd_coin_return', 'coin_return.wav', snd_coin_return, False),
    ('snd_arcade', 'arcade.wav', snd_arcade, False),
    ('snd_swipe', 'swipe.wav', snd_swipe, False),
    ('snd_sports_crowd', 'sports_crowd.wav', snd_sports_crowd, False),
    ('snd_paper_rip', 'paper_rip.wav', snd_paper_rip, False),
    ('snd_egg_crack', 'egg_crack.wav', snd_egg_crack, False),
    ('snd_egg_cooking', 'egg_cooking.wav', snd_egg_cooking, False),
    ('snd_glass_break', 'glass_break.wav', snd_glass_break, False),
    ('snd_bottle_squirt', 'bottle_squirt.wav', snd_bottle_squirt, False),
    ('snd_baby_laughing', 'baby_laughing.wav', snd_baby_laughing, False),
    ('snd_baby_eating', 'baby_eating.wav', snd_baby_eating, False),
    ('snd_ttt_place', 'ttt_place.wav', snd_ttt_place, False),
    ('snd_shield_block', 'shield_block.wav', snd_shield_block, False),
    ('snd_tick', 'tick.wav', snd_tick, False),
    ('snd_snap', 'snap.wav', snd_snap, False),
    ('snd_pop', 'pop.wav', snd_pop, False),
    ('snd_settle', 'settle.wav', snd_settle, False),
    ('snd_found', 'found.wav', snd_found, False),
    ('snd_cool', 'cool.wav', snd_cool, False),
    ('snd_rewind', 'rewind.wav', snd_rewind, False),
    ('snd_tape', 'tape.wav', snd_tape, False),
    ('snd_tab_break', 'tab_break.wav', snd_tab_break, False),
    ('snd_match', 'match.wav', snd_match, False),
    ('snd_wrap', 'wrap.wav', snd_wrap, False),
]


def write_wav(path, x):
    pcm = array.array('h', (max(-32767, min(32767, int(round(v * 32767)))) for v in x))
    if sys.byteorder == 'big':
        pcm.byteswap()
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def weighted(x):
    """A rough stand-in for the ear's weighting: a high-pass at 100 Hz and a
    gentle lift of the band from 2 kHz up."""
    hp = highpass1(x, 100)
    hi = highpass1(hp, 2000)
    return [a + 0.6 * b for a, b in zip(hp, hi)]


def loudness(x):
    """dBFS of the loudest LOUDNESS_WINDOW of the weighted signal (the whole
    sound when it is shorter); also where that window starts, in seconds."""
    w = weighted(x)
    n = min(len(w), ns(LOUDNESS_WINDOW))
    sq = [v * v for v in w]
    acc = sum(sq[:n])
    best, at = acc, 0
    hop = max(1, ns(0.01))
    for start in range(hop, len(w) - n + 1, hop):
        acc = sum(sq[start:start + n])
        if acc > best:
            best, at = acc, start
    return 10 * math.log10(max(best / n, 1e-12)), at / SR


def write_levelled(path, x):
    """Writes an effect at the common loudness. sox does the gain and, should
    the gain lift a peak over LEVEL_PEAK, its limiter; -D: no dither, so the
    output is the same on every run."""
    level, _ = loudness(x)
    gain = LOUDNESS - level
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, 'raw.wav')
        write_wav(src, scale(x, 0.5))  # headroom for the lift; sox gives it back
        gain += 20 * math.log10(2)
        headroom = LEVEL_PEAK - 20 * math.log10(max(peak(x) * 0.5, 1e-9))
        effects = ['gain', f'{gain:.3f}'] if gain <= headroom else ['gain', '-l', f'{gain:.3f}']
        subprocess.run(['sox', '-D', '-V1', src, path] + effects, check=True)
    return level, gain - 20 * math.log10(2)


def write_ogg(path, x, serial):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, 'track.wav')
        write_wav(src, x)
        # A fixed stream serial keeps the output identical from run to run.
        subprocess.run(['oggenc', '-Q', '-q', '3', '-s', str(serial), '-o', path, src], check=True)


def write_table(out_dir):
    lines = ['# NAME  FILE  [stream]',
             '# Made by tools/gen_sounds.py; "stream" marks long music played from disk.']
    width = max(len(n) for n, *_ in SOUNDS) + 2
    fwidth = max(len(f) for _, f, *_ in SOUNDS) + 2
    for name, file, _, stream in SOUNDS:
        lines.append((name.ljust(width) + (file.ljust(fwidth) + 'stream' if stream else file)).rstrip())
    # The puzzle families' own blocks follow the first blank line; they are kept.
    table = os.path.join(out_dir, 'sounds.txt')
    tail = ''
    if os.path.exists(table):
        with open(table) as f:
            old = f.read()
        if '\n\n' in old:
            tail = old[old.index('\n\n') + 1:]
    with open(table, 'w') as f:
        f.write('\n'.join(lines) + '\n' + tail)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description='Synthesise the game sounds.')
    ap.add_argument('names', nargs='*', help='only these sounds (with or without snd_)')
    ap.add_argument('--out', default=os.path.join(here, '..', 'assets', 'sounds'))
    args = ap.parse_args()

    wanted = {n if n.startswith('snd_') else 'snd_' + n for n in args.names}
    unknown = wanted - {n for n, *_ in SOUNDS}
    if unknown:
        sys.exit('unknown sound(s): ' + ', '.join(sorted(unknown)))
    todo = [s for s in SOUNDS if not wanted or s[0] in wanted]
    if any(stream for *_, stream in todo) and shutil.which('oggenc') is None:
        sys.exit('gen_sounds: oggenc not found; the music needs it. '
                 'Install the Debian package vorbis-tools (apt-get install vorbis-tools).')
    if any(not stream for *_, stream in todo) and shutil.which('sox') is None:
        sys.exit('gen_sounds: sox not found; the effects are levelled with it. '
                 'Install the Debian package sox (apt-get install sox).')

    os.makedirs(args.out, exist_ok=True)
    for name, file, make, stream in todo:
        x = make(rng_for(name))
        path = os.path.join(args.out, file)
        if stream:
            write_ogg(path, x, zlib.crc32(name.encode()) & 0x7fffffff)
            print(f'{name:22s} {file:22s} {len(x) / SR:6.2f} s')
        else:
            level, gain = write_levelled(path, x)
            print(f'{name:22s} {file:22s} {len(x) / SR:6.2f} s  loudness {level:6.1f} dB, gain {gain:+5.1f} dB')
    if not wanted:
        write_table(args.out)


if __name__ == '__main__':
    main()
