#!/usr/bin/env python3
"""Synthesises the game's sounds and writes them beside this script as Ogg Vorbis.

Every sound is made here from oscillators, noise, filters and a small reverb, with a
seeded random generator, so running the script again gives the same sounds (and, with
the same Debian vorbis-tools, the same files). Only Python's standard library is used;
the encoding is done by oggenc from Debian's vorbis-tools (scripts/setup.sh installs it).

    assets/sounds/make_sounds.py               # writes assets/sounds/*.ogg
    assets/sounds/make_sounds.py --wav DIR     # also keeps the WAVs, to listen to
    assets/sounds/make_sounds.py --only coin   # just some of them

The sounds:
  button   a soft bubble pop for a button press
  send     a quick rising "zoop" when a tap sends a car off
  refused  two gentle wooden knocks, falling, when a car cannot go
  leave    a little engine rev and a whoosh as a car drives off the grid onto the road
  park     a wooden "tock" with a soft thump as a car settles into its slot
  board    a plucked "bip" for a passenger jumping in (the game raises its pitch for the
           second and third passenger: a rising major arpeggio)
  depart   three bright bell notes and a whoosh as a full car drives away
  coin     a two-note bell "cling" for each coin reaching the counter
  win      a sting: a rising mallet arpeggio into a bright held chord with sparkles
  lose     a sting: four soft muted-brass notes falling, the last one wavering
  music    a light loop: marimba arpeggios, a plucked bass, a small melody, brushed
           percussion (8 bars in C major at 112 beats a minute, seamless)
"""

import argparse
import math
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

RATE = 32000  # effects
MUSIC_RATE = 22050
TWO_PI = 2.0 * math.pi
HERE = Path(__file__).resolve().parent
# Vorbis quality per sound kind (oggenc -q): the music is long and soft, effects short.
EFFECT_QUALITY = 2
MUSIC_QUALITY = 0


# ---------------------------------------------------------------- building blocks

def note(name):
    """Frequency of a note name such as "C5", "F#4", "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semitone + 12 * (octave - 4)) / 12.0)


def silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def mix_into(track, sound, at_seconds, rate, gain=1.0):
    start = int(round(at_seconds * rate))
    end = start + len(sound)
    if end > len(track):
        track.extend([0.0] * (end - len(track)))
    for i, s in enumerate(sound):
        track[start + i] += gain * s


def exp_decay(t, seconds):
    """1 at t = 0, falling to about -60 dB at `seconds`."""
    return math.exp(-6.9 * t / seconds)


def attack_decay(t, attack, decay):
    if t < attack:
        return t / attack
    return exp_decay(t - attack, decay)


def glide(start, end, seconds):
    """A frequency moving exponentially from start to end over `seconds`, then held."""
    ratio = end / start

    def at(t):
        if t >= seconds:
            return end
        return start * ratio ** (t / seconds)

    return at


def oscillate(freq, seconds, rate, partials=((1, 1.0),), envelope=None, phase=0.0):
    """Additive tone: `partials` are (multiple, amplitude); `freq` is a number or a
    function of time; partials above the Nyquist limit are left out."""
    n = int(round(seconds * rate))
    out = [0.0] * n
    ph = phase
    freq_at = freq if callable(freq) else (lambda t, f=freq: f)
    nyquist = rate / 2.0
    for i in range(n):
        t = i / rate
        f = freq_at(t)
        s = 0.0
        for multiple, amplitude in partials:
            if f * multiple < nyquist * 0.9:
                s += amplitude * math.sin(ph * multiple)
        out[i] = s * (envelope(t) if envelope else 1.0)
        ph += TWO_PI * f / rate
    return out


def fm_bell(freq, seconds, rate, ratio=3.5, index=2.5, decay=None):
    """A bell: a sine whose phase is swung by another at `ratio` times its pitch, the
    swing dying away faster than the tone, so the strike is bright and the tail pure."""
    decay = decay or seconds
    n = int(round(seconds * rate))
    out = [0.0] * n
    for i in range(n):
        t = i / rate
        swing = index * exp_decay(t, decay * 0.45)
        out[i] = exp_decay(t, decay) * math.sin(
            TWO_PI * freq * t + swing * math.sin(TWO_PI * freq * ratio * t))
        if t < 0.002:
            out[i] *= t / 0.002
    return out


def pluck(freq, seconds, rate, brightness=0.5, rng=None):
    """Karplus-Strong: a burst of noise in a delay line the length of one period, each
    pass through a soft low-pass; it rings like a plucked string or a mallet."""
    rng = rng or random.Random(1)
    period = max(2, int(round(rate / freq)))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    # A smoother burst makes a rounder, woodier strike.
    for _ in range(int(3 * (1.0 - brightness))):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    n = int(round(seconds * rate))
    out = [0.0] * n
    damping = 0.5 + 0.496 * brightness
    for i in range(n):
        j = i % period
        value = line[j]
        out[i] = value
        line[j] = damping * value + (1.0 - damping) * line[j - 1]
    return out


def noise(seconds, rate, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * rate)))]


class Biquad:
    """A second-order filter (the audio EQ cookbook's forms), retuned as it runs."""

    def __init__(self, kind, freq, q, rate):
        self.kind, self.rate = kind, rate
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.tune(freq, q)

    def tune(self, freq, q):
        w = TWO_PI * min(freq, self.rate * 0.45) / self.rate
        alpha = math.sin(w) / (2.0 * q)
        c = math.cos(w)
        if self.kind == "lowpass":
            b = ((1 - c) / 2, 1 - c, (1 - c) / 2)
        elif self.kind == "highpass":
            b = ((1 + c) / 2, -(1 + c), (1 + c) / 2)
        else:  # bandpass, 0 dB at the peak
            b = (alpha, 0.0, -alpha)
        a0 = 1 + alpha
        self.b = [v / a0 for v in b]
        self.a = [-2 * c / a0, (1 - alpha) / a0]

    def run(self, x):
        y = self.b[0] * x + self.b[1] * self.x1 + self.b[2] * self.x2 \
            - self.a[0] * self.y1 - self.a[1] * self.y2
        self.x2, self.x1, self.y2, self.y1 = self.x1, x, self.y1, y
        return y


def filtered(sound, kind, rate, freq, q=0.707):
    """Filters a sound; `freq` is a number or a function of time."""
    freq_at = freq if callable(freq) else (lambda t, f=freq: f)
    f = Biquad(kind, freq_at(0.0), q, rate)
    out = []
    for i, x in enumerate(sound):
        if i % 16 == 0:
            f.tune(freq_at(i / rate), q)
        out.append(f.run(x))
    return out


def shaped(sound, rate, envelope):
    return [s * envelope(i / rate) for i, s in enumerate(sound)]


def reverb(sound, rate, room=0.5, wet=0.2, tail=0.8):
    """A small room: four feedback combs in parallel, then two all-passes (Schroeder's
    design), mixed under the dry sound. The tail is added to the end."""
    out = list(sound) + [0.0] * int(tail * rate)
    scale = rate / 44100.0
    combs = [int(d * scale) for d in (1557, 1617, 1491, 1422)]
    feedback = 0.7 + 0.25 * room
    wet_track = [0.0] * len(out)
    for delay in combs:
        line = [0.0] * delay
        low = 0.0
        for i, x in enumerate(out):
            j = i % delay
            y = line[j]
            low = y * 0.6 + low * 0.4  # damping: the tail darkens
            line[j] = x + low * feedback
            wet_track[i] += y * 0.25
    for delay in (int(556 * scale), int(441 * scale)):
        line = [0.0] * delay
        for i, x in enumerate(wet_track):
            j = i % delay
            y = line[j]
            line[j] = x + y * 0.5
            wet_track[i] = y - x * 0.5
    return [d + wet * w for d, w in zip(out, wet_track)]


def finish(sound, rate, peak=0.8, fade_in=0.002, fade_out=0.03):
    """Scales to the peak, ends the sound where its tail has fallen below -50 dB and
    softens both ends (no clicks)."""
    top = max((abs(s) for s in sound), default=0.0)
    if top > 0:
        sound = [s * peak / top for s in sound]
    end = len(sound)
    while end > 0 and abs(sound[end - 1]) < peak * 0.003:
        end -= 1
    sound = sound[:end + int(fade_out * rate)]
    n_in, n_out = int(fade_in * rate), min(int(fade_out * rate), len(sound))
    for i in range(min(n_in, len(sound))):
        sound[i] *= i / n_in
    for i in range(n_out):
        sound[-1 - i] *= i / n_out
    return sound


# ---------------------------------------------------------------- the effects

def button(rng):
    # A bubble: a sine falling fast in pitch, with a tiny click of noise at its start.
    body = oscillate(glide(1150, 420, 0.045), 0.07, RATE, ((1, 1.0), (2, 0.15)),
                     lambda t: attack_decay(t, 0.002, 0.06))
    click = filtered(shaped(noise(0.006, RATE, rng), RATE, lambda t: 1 - t / 0.006),
                     "highpass", RATE, 3000)
    mix_into(body, click, 0.0, RATE, 0.25)
    return finish(body, RATE, peak=0.6)


def send(rng):
    # A quick rising "zoop": the tone glides up an octave and a half, a breath of noise
    # rising with it.
    tone = oscillate(glide(330, 880, 0.11), 0.19, RATE, ((1, 1.0), (2, 0.3), (3, 0.08)),
                     lambda t: attack_decay(t, 0.008, 0.17))
    air = filtered(shaped(noise(0.16, RATE, rng), RATE, lambda t: attack_decay(t, 0.03, 0.13)),
                   "bandpass", RATE, glide(900, 3200, 0.14), q=1.5)
    mix_into(tone, air, 0.0, RATE, 0.35)
    return finish(reverb(tone, RATE, room=0.2, wet=0.12, tail=0.15), RATE, peak=0.7)


def woodblock(freq, seconds, rate):
    # A struck piece of wood: a few inharmonic partials, the higher dying sooner.
    parts = ((1.0, 1.0, 1.0), (2.76, 0.45, 0.5), (5.4, 0.2, 0.3))
    n = int(round(seconds * rate))
    out = [0.0] * n
    for i in range(n):
        t = i / rate
        out[i] = sum(a * exp_decay(t, seconds * d) * math.sin(TWO_PI * freq * m * t)
                     for m, a, d in parts)
        if t < 0.001:
            out[i] *= t / 0.001
    return out


def refused(rng):
    # "Nuh-uh": two soft knocks, the second lower, rounded off by a low-pass.
    track = silence(0.32, RATE)
    mix_into(track, woodblock(330, 0.14, RATE), 0.0, RATE)
    mix_into(track, woodblock(262, 0.18, RATE), 0.11, RATE)
    thump = oscillate(glide(160, 90, 0.08), 0.1, RATE, ((1, 1.0),), lambda t: exp_decay(t, 0.1))
    mix_into(track, thump, 0.0, RATE, 0.5)
    mix_into(track, thump, 0.11, RATE, 0.5)
    return finish(filtered(track, "lowpass", RATE, 2400), RATE, peak=0.6)


def leave(rng):
    # A little engine revving up under a whoosh of air.
    seconds = 0.55
    swell = lambda t: min(1.0, t / 0.06) * (1.0 - t / seconds) ** 1.5  # noqa: E731
    saw = [(k, 1.0 / k) for k in range(1, 24)]
    engine = oscillate(glide(62, 118, 0.4), seconds, RATE, saw, swell)
    engine = filtered(engine, "lowpass", RATE, glide(500, 1500, 0.4), q=1.2)
    # The engine's throb: its loudness wavers at the firing rate.
    engine = [s * (0.75 + 0.25 * math.sin(TWO_PI * 28 * i / RATE)) for i, s in enumerate(engine)]
    air = filtered(shaped(noise(seconds, RATE, rng), RATE, swell), "bandpass", RATE,
                   glide(500, 2400, seconds), q=1.1)
    mix_into(engine, air, 0.0, RATE, 0.9)
    return finish(engine, RATE, peak=0.55, fade_out=0.05)


def park(rng):
    # Settling in: a wooden tock over a soft thump, and a short high tick a moment later
    # (the handbrake).
    track = woodblock(520, 0.16, RATE)
    thump = oscillate(glide(140, 70, 0.07), 0.12, RATE, ((1, 1.0),), lambda t: exp_decay(t, 0.12))
    mix_into(track, thump, 0.0, RATE, 0.8)
    tick = woodblock(1400, 0.05, RATE)
    mix_into(track, tick, 0.07, RATE, 0.25)
    return finish(reverb(track, RATE, room=0.3, wet=0.1, tail=0.12), RATE, peak=0.6)


def board(rng):
    # A plucked "bip" that slides up into its note (E5); the game plays the second and
    # third passengers a major third and a fifth higher.
    tone = oscillate(glide(note("E5") * 0.84, note("E5"), 0.025), 0.22, RATE,
                     ((1, 1.0), (2, 0.22), (3, 0.07)), lambda t: attack_decay(t, 0.004, 0.2))
    pluck_ = pluck(note("E5"), 0.2, RATE, brightness=0.7, rng=rng)
    mix_into(tone, shaped(pluck_, RATE, lambda t: exp_decay(t, 0.2)), 0.0, RATE, 0.35)
    return finish(tone, RATE, peak=0.55)


def whoosh(seconds, rng, low=700, high=3200):
    return filtered(shaped(noise(seconds, RATE, rng), RATE,
                           lambda t: math.sin(math.pi * t / seconds) ** 2),
                    "bandpass", RATE, glide(low, high, seconds), q=1.3)


def depart(rng):
    # Off it goes: three quick bell notes upwards (C6 E6 G6) and a whoosh.
    track = silence(0.8, RATE)
    for k, name in enumerate(("C6", "E6", "G6")):
        mix_into(track, fm_bell(note(name), 0.45, RATE, ratio=2.0, index=1.2, decay=0.35),
                 0.065 * k, RATE, 0.55)
    mix_into(track, whoosh(0.45, rng), 0.05, RATE, 0.3)
    return finish(reverb(track, RATE, room=0.4, wet=0.15, tail=0.3), RATE, peak=0.65)


def coin(rng):
    # The two-note cling of a coin (B5, then E6).
    track = silence(0.45, RATE)
    first = fm_bell(note("B5"), 0.12, RATE, ratio=3.0, index=1.0, decay=0.1)
    second = fm_bell(note("E6"), 0.4, RATE, ratio=3.0, index=1.0, decay=0.35)
    mix_into(track, first, 0.0, RATE, 0.6)
    mix_into(track, second, 0.075, RATE, 0.8)
    shine = oscillate(note("E7"), 0.3, RATE, ((1, 1.0),), lambda t: attack_decay(t, 0.005, 0.2))
    mix_into(track, shine, 0.075, RATE, 0.08)
    return finish(reverb(track, RATE, room=0.3, wet=0.12, tail=0.2), RATE, peak=0.55)


def mallet(freq, seconds, rate, rng, brightness=0.55):
    """A marimba-like strike: a pluck for the knock and a decaying pure tone with its
    fourth partial for the bar's ring."""
    ring = oscillate(freq, seconds, rate, ((1, 1.0), (4, 0.12)),
                     lambda t: attack_decay(t, 0.002, seconds))
    knock = pluck(freq, seconds, rate, brightness=brightness, rng=rng)
    return [r + 0.5 * k * exp_decay(i / rate, seconds * 0.5) for i, (r, k) in enumerate(zip(ring, knock))]


def brass(freq, seconds, rate, vibrato=0.0, bend=1.0):
    """A soft muted horn: a band-limited saw whose low-pass opens with the note."""
    partials = [(k, 1.0 / k) for k in range(1, 16)]

    def f(t):
        wobble = 1.0 + vibrato * math.sin(TWO_PI * 5.5 * t) * min(1.0, t / 0.25)
        return freq * wobble * (bend ** (t / seconds))

    env = lambda t: min(1.0, t / 0.03) * min(1.0, (seconds - t) / 0.06)  # noqa: E731
    tone = oscillate(f, seconds, rate, partials, env)
    return filtered(tone, "lowpass", rate,
                    lambda t: 500 + 1400 * min(1.0, t / 0.08) * exp_decay(t, 1.2), q=2.0)


def win(rng):
    # A rising arpeggio (C5 E5 G5 C6), then a bright chord held under sparkles.
    track = silence(2.0, RATE)
    for k, name in enumerate(("C5", "E5", "G5", "C6")):
        mix_into(track, mallet(note(name), 0.5, RATE, rng), 0.085 * k, RATE, 0.5)
    chord_at = 0.38
    for name in ("C5", "E5", "G5", "C6", "E6"):
        mix_into(track, fm_bell(note(name), 1.3, RATE, ratio=2.0, index=1.5, decay=1.1),
                 chord_at, RATE, 0.28)
        mix_into(track, brass(note(name) / 2, 0.9, RATE, vibrato=0.004), chord_at, RATE, 0.12)
    for k in range(9):
        at = chord_at + 0.05 + 0.1 * k + rng.uniform(0.0, 0.05)
        freq = note("C7") * 2 ** (rng.choice((0, 4, 7, 12)) / 12)
        mix_into(track, fm_bell(freq, 0.25, RATE, ratio=3.0, index=0.6, decay=0.2), at, RATE,
                 0.1 * (1 - k / 10))
    return finish(reverb(track, RATE, room=0.6, wet=0.25, tail=0.6), RATE, peak=0.75, fade_out=0.1)


def lose(rng):
    # Four soft falling notes (G4 F#4 F4 E4), the last held, wavering and sagging.
    track = silence(2.0, RATE)
    at = 0.0
    for name, length in (("G4", 0.24), ("F#4", 0.24), ("F4", 0.24)):
        mix_into(track, brass(note(name), length, RATE), at, RATE, 0.5)
        at += length + 0.05
    mix_into(track, brass(note("E4"), 0.85, RATE, vibrato=0.012, bend=0.97), at, RATE, 0.5)
    return finish(reverb(track, RATE, room=0.5, wet=0.2, tail=0.5), RATE, peak=0.6, fade_out=0.15)


# ---------------------------------------------------------------- the music

def music(rng):
    rate = MUSIC_RATE
    beat = 60.0 / 112
    bars = 8
    length = bars * 4 * beat
    track = [0.0] * int(round(length * rate))
    chords = [("C3", "C4 E4 G4"), ("A2", "A3 C4 E4"), ("F2", "F3 A3 C4"), ("G2", "G3 B3 D4"),
              ("C3", "C4 E4 G4"), ("A2", "A3 C4 E4"), ("D3", "D4 F4 A4"), ("G2", "G3 B3 F4")]

    def put(sound, at, gain):
        # Wraps what runs past the end to the start, so the loop has no seam.
        start = int(round(at * rate))
        for i, s in enumerate(sound):
            track[(start + i) % len(track)] += gain * s

    cache = {}

    def mallet_note(name, seconds):
        key = (name, seconds)
        if key not in cache:
            cache[key] = mallet(note(name) * 2, seconds, rate, random.Random(len(cache) + 7))
        return cache[key]

    for bar, (root, chord) in enumerate(chords):
        t0 = bar * 4 * beat
        tones = chord.split()
        # The marimba's eighth notes: low, high, middle, high ... a lilting figure.
        figure = [tones[0], tones[2], tones[1], tones[2], tones[0], tones[2], tones[1], tones[2]]
        if bar % 2 == 1:
            figure[6], figure[7] = tones[2], tones[1]
        for k, name in enumerate(figure):
            accent = 1.0 if k % 2 == 0 else 0.7
            put(mallet_note(name, 0.5), t0 + k * beat / 2, 0.22 * accent)
        # The bass: the root on one and three, a fifth-above pickup before the next bar.
        bass = lambda name, s: [  # noqa: E731
            v * exp_decay(i / rate, s) for i, v in
            enumerate(oscillate(note(name), s, rate, ((1, 1.0), (2, 0.35), (3, 0.1))))]
        put(bass(root, 0.9), t0, 0.2)
        put(bass(root, 0.9), t0 + 2 * beat, 0.16)
        fifth = note(root) * 1.5
        put([v * exp_decay(i / rate, 0.4) for i, v in
             enumerate(oscillate(fifth, 0.4, rate, ((1, 1.0), (2, 0.3))))], t0 + 3.5 * beat, 0.12)
        # A quiet pad holds the chord.
        for name in tones:
            pad = oscillate(note(name), 4 * beat, rate, ((1, 1.0), (2, 0.2)),
                            lambda t: min(1.0, t / 0.4) * min(1.0, (4 * beat - t) / 0.4))
            put(pad, t0, 0.025)

    # A small tune over the second half (bars 5 to 8), answered by bells.
    melody = [("E5", 0, 1), ("G5", 1, 1), ("A5", 2, 2), ("G5", 4.5, 0.5), ("E5", 5, 1),
              ("C5", 6, 2), ("D5", 8, 1), ("E5", 9, 1), ("F5", 10, 1.5), ("A5", 11.5, 0.5),
              ("G5", 12, 2), ("B4", 14, 1), ("D5", 15, 1)]
    for name, start, beats in melody:
        at = (16 + start) * beat
        seconds = beats * beat + 0.3
        put(fm_bell(note(name), seconds, rate, ratio=1.0, index=0.8, decay=seconds), at, 0.16)

    # Brushed percussion: a soft kick on one and three, a brush on two and four, a
    # shaker on the eighths.
    kick = oscillate(glide(110, 48, 0.09), 0.18, rate, ((1, 1.0),), lambda t: exp_decay(t, 0.18))
    brush = filtered(shaped(noise(0.12, rate, rng), rate, lambda t: attack_decay(t, 0.004, 0.11)),
                     "bandpass", rate, 2200, q=0.8)
    for b in range(bars * 4):
        at = b * beat
        if b % 2 == 0:
            put(kick, at, 0.12)
        else:
            put(brush, at, 0.07)
        for half in (0, 1):
            shake = filtered(shaped(noise(0.05, rate, rng), rate, lambda t: exp_decay(t, 0.05)),
                             "highpass", rate, 6000)
            put(shake, at + half * beat / 2, 0.035 if half == 0 else 0.05)

    track = reverb(track, rate, room=0.4, wet=0.12, tail=0.0)
    top = max(abs(s) for s in track)
    return [0.7 * s / top for s in track]


SOUNDS = {
    "button": button, "send": send, "refused": refused, "leave": leave, "park": park,
    "board": board, "depart": depart, "coin": coin, "win": win, "lose": lose, "music": music,
}


# ---------------------------------------------------------------- files

def write_wav(path, sound, rate):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(
            struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in sound))


def encode(wav, ogg, quality):
    tool = shutil.which("oggenc")
    if not tool:
        sys.exit("oggenc is missing: scripts/setup.sh installs Debian's vorbis-tools")
    # A fixed stream serial and no comments keep the file the same from run to run.
    subprocess.run([tool, "--quiet", "--discard-comments", "--serial", "1", "-q", str(quality),
                    "-o", str(ogg), str(wav)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--wav", type=Path, help="also keep the WAVs in this folder")
    parser.add_argument("--only", nargs="+", choices=sorted(SOUNDS), help="make just these")
    parser.add_argument("--out", type=Path, default=HERE, help="where the .ogg files go")
    args = parser.parse_args()
    names = args.only or list(SOUNDS)
    if args.wav:
        args.wav.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name in names:
            # Each sound has its own seed: changing one leaves the others as they were.
            rng = random.Random(f"carpool-{name}")
            sound = SOUNDS[name](rng)
            rate = MUSIC_RATE if name == "music" else RATE
            wav = (args.wav or Path(work)) / f"{name}.wav"
            write_wav(wav, sound, rate)
            ogg = args.out / f"{name}.ogg"
            encode(wav, ogg, MUSIC_QUALITY if name == "music" else EFFECT_QUALITY)
            print(f"{name:8} {len(sound) / rate:5.2f} s  {ogg.stat().st_size / 1024:6.1f} KB")


if __name__ == "__main__":
    main()
