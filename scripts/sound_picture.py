#!/usr/bin/env python3
"""Draws a sound as a picture, for looking at what cannot be listened to: the waveform
(its envelope, min and max per column) over a spectrogram (frequency up, log scale from
50 Hz to half the sample rate; brighter is louder, 70 dB of range). Reads 16-bit PCM WAV
files (mono, or stereo averaged), writes one PNG each. Python's standard library only.

    scripts/sound_picture.py OUT_DIR sound.wav [more.wav ...]
"""

import argparse
import cmath
import math
import struct
import sys
import wave
import zlib
from pathlib import Path

WIDTH = 800
WAVE_HEIGHT = 120
SPECTRUM_HEIGHT = 260
FFT = 1024


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit(f"{path}: only 16-bit WAVs")
        rate, channels, frames = w.getframerate(), w.getnchannels(), w.getnframes()
        data = w.readframes(frames)
    values = struct.unpack(f"<{frames * channels}h", data)
    samples = [sum(values[i:i + channels]) / (channels * 32768.0)
               for i in range(0, len(values), channels)]
    return samples, rate


def fft(x):
    n = len(x)
    if n == 1:
        return x
    even, odd = fft(x[0::2]), fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k], out[k + n // 2] = even[k] + t, even[k] - t
    return out


def png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    chunk = lambda tag, body: (struct.pack(">I", len(body)) + tag + body +  # noqa: E731
                               struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def heat(v):
    """0..1 to a dark-blue, purple, orange, yellow scale."""
    stops = [(0.0, (8, 8, 24)), (0.35, (70, 20, 110)), (0.65, (220, 80, 40)), (1.0, (255, 240, 150))]
    for (a, ca), (b, cb) in zip(stops, stops[1:]):
        if v <= b:
            s = (v - a) / (b - a)
            return [int(ca[i] + (cb[i] - ca[i]) * s) for i in range(3)]
    return list(stops[-1][1])


def picture(samples, rate):
    rows = [[0, 0, 0] * WIDTH for _ in range(WAVE_HEIGHT + SPECTRUM_HEIGHT)]
    per_column = max(1, len(samples) / WIDTH)
    mid = WAVE_HEIGHT // 2
    for x in range(WIDTH):
        part = samples[int(x * per_column):int((x + 1) * per_column) + 1] or [0.0]
        low, high = min(part), max(part)
        for y in range(mid - int(high * mid), mid - int(low * mid) + 1):
            if 0 <= y < WAVE_HEIGHT:
                rows[y][3 * x:3 * x + 3] = [120, 220, 140]
        rows[mid][3 * x:3 * x + 3] = [60, 60, 60]
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / FFT) for i in range(FFT)]
    low_f, high_f = 50.0, rate / 2.0
    for x in range(WIDTH):
        start = int(x * len(samples) / WIDTH) - FFT // 2
        frame = [(samples[start + i] if 0 <= start + i < len(samples) else 0.0) * window[i]
                 for i in range(FFT)]
        spectrum = fft([complex(v) for v in frame])
        for y in range(SPECTRUM_HEIGHT):
            share = 1.0 - y / (SPECTRUM_HEIGHT - 1)
            f = low_f * (high_f / low_f) ** share
            k = min(FFT // 2 - 1, int(f * FFT / rate))
            level = 20 * math.log10(abs(spectrum[k]) / (FFT / 4) + 1e-9)
            rows[WAVE_HEIGHT + y][3 * x:3 * x + 3] = heat(min(1.0, max(0.0, (level + 70) / 70)))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out", type=Path)
    parser.add_argument("wavs", nargs="+", type=Path)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for wav in args.wavs:
        samples, rate = read_wav(wav)
        target = args.out / (wav.stem + ".png")
        png(target, WIDTH, WAVE_HEIGHT + SPECTRUM_HEIGHT, picture(samples, rate))
        peak = max(abs(s) for s in samples)
        rms = math.sqrt(sum(s * s for s in samples) / len(samples))
        print(f"{wav.name}: {len(samples) / rate:.2f} s at {rate} Hz, peak {peak:.2f}, "
              f"rms {20 * math.log10(rms + 1e-12):.1f} dBFS -> {target}")


if __name__ == "__main__":
    main()
