#!/usr/bin/env python3
"""Writes the game's sounds to content/sounds: 44.1 kHz, 16-bit, mono WAV files.

usage: gen-sounds.py [OUT_DIR]

Every sound is synthesised here from fixed numbers (the noise from a fixed seed), so the files
come out byte for byte the same on every run. Each voice has a short attack and a release that
ends on silence, so no sound starts or stops with a click; the music loop's notes all end
before the loop point, so it repeats without a seam.
"""
import math
import os
import struct
import sys

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))


class Noise:
    """A small linear congruential generator: the same noise on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def envelope(t, length, attack, release):
    """0 at both ends: a raised-cosine attack, a plateau, a raised-cosine release."""
    if t < 0 or t >= length:
        return 0.0
    if t < attack:
        return 0.5 - 0.5 * math.cos(math.pi * t / attack)
    if t > length - release:
        return 0.5 + 0.5 * math.cos(math.pi * (t - (length - release)) / release)
    return 1.0


def decay(t, length, attack, rate):
    """A percussive shape: quick attack, exponential fall, faded to 0 at the end."""
    return envelope(t, length, attack, min(0.03, length / 3)) * math.exp(-rate * t)


def buffer(seconds):
    return [0.0] * int(round(seconds * RATE))


def add_tone(out, start, length, freq, gain, attack=0.004, release=None, rate=0.0, glide=0.0,
             harmonics=((1, 1.0),)):
    """A tone of `length` s from `start` s; `glide` moves the pitch by that factor over its length."""
    release = release if release is not None else min(0.05, length / 2)
    first = int(start * RATE)
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = freq * (1.0 + glide * t / length)
        phase += 2 * math.pi * f / RATE
        shape = envelope(t, length, attack, release) * math.exp(-rate * t)
        value = sum(weight * math.sin(phase * k) for k, weight in harmonics)
        if first + i < len(out):
            out[first + i] += gain * shape * value


def add_noise(out, start, length, gain, seed, attack=0.002, rate=20.0, smooth=0.0):
    """Noise through a one-pole low-pass (`smooth` 0: none, towards 1: darker)."""
    noise = Noise(seed)
    first = int(start * RATE)
    low = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        low = smooth * low + (1.0 - smooth) * noise.next()
        if first + i < len(out):
            out[first + i] += gain * decay(t, length, attack, rate) * low


def write(path, samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top * 32767
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(frames)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(frames))
    with open(path, "wb") as f:
        f.write(header + frames)


def click():
    out = buffer(0.04)
    add_tone(out, 0, 0.04, 1800, 0.6, attack=0.001, release=0.02, rate=60)
    add_noise(out, 0, 0.02, 0.2, 11, rate=120, smooth=0.5)
    return out, 0.5


def pop():
    out = buffer(0.14)
    add_tone(out, 0, 0.14, 520, 1.0, attack=0.003, release=0.06, rate=18, glide=0.9)
    return out, 0.6


def hit():
    out = buffer(0.16)
    add_tone(out, 0, 0.16, 180, 1.0, attack=0.002, release=0.08, rate=28, glide=-0.4)
    add_noise(out, 0, 0.08, 0.5, 23, rate=60, smooth=0.6)
    return out, 0.7


def burst():
    out = buffer(0.22)
    add_noise(out, 0, 0.22, 1.0, 37, attack=0.004, rate=18, smooth=0.75)
    add_tone(out, 0, 0.12, 900, 0.25, attack=0.003, rate=30, glide=0.5)
    return out, 0.45


def explosion():
    out = buffer(0.9)
    add_noise(out, 0, 0.9, 1.0, 41, attack=0.006, rate=5, smooth=0.93)
    add_tone(out, 0, 0.6, 70, 0.8, attack=0.005, release=0.3, rate=6, glide=-0.5)
    return out, 0.85


def launch():
    out = buffer(0.3)
    add_noise(out, 0, 0.3, 0.6, 53, attack=0.04, rate=8, smooth=0.85)
    add_tone(out, 0, 0.3, 260, 0.7, attack=0.02, release=0.12, rate=4, glide=1.2)
    return out, 0.6


def bounce():
    out = buffer(0.28)
    add_tone(out, 0, 0.28, 330, 1.0, attack=0.003, release=0.12, rate=10, glide=0.6,
             harmonics=((1, 1.0), (2, 0.3)))
    return out, 0.6


def zone():
    out = buffer(0.5)
    for k, freq in enumerate((440, 554.37, 659.25)):
        add_tone(out, 0.04 * k, 0.42, freq, 0.5, attack=0.03, release=0.2, rate=3)
    return out, 0.45


def collect():
    out = buffer(0.34)
    add_tone(out, 0, 0.12, 987.77, 0.8, attack=0.003, release=0.05, rate=10, harmonics=((1, 1.0), (3, 0.2)))
    add_tone(out, 0.08, 0.26, 1318.5, 0.8, attack=0.003, release=0.15, rate=8, harmonics=((1, 1.0), (3, 0.2)))
    return out, 0.55


def win():
    out = buffer(1.7)
    notes = (523.25, 659.25, 783.99, 1046.5)
    for k, freq in enumerate(notes):
        length = 0.9 if k == len(notes) - 1 else 0.3
        add_tone(out, 0.14 * k, length + 0.3 * (k == len(notes) - 1), freq, 0.6, attack=0.005,
                 release=0.25, rate=2.5, harmonics=((1, 1.0), (2, 0.25), (3, 0.1)))
    return out, 0.7


def lose():
    out = buffer(1.5)
    notes = (392.0, 369.99, 349.23, 293.66)
    for k, freq in enumerate(notes):
        length = 0.8 if k == len(notes) - 1 else 0.34
        add_tone(out, 0.22 * k, length, freq, 0.6, attack=0.01, release=0.2, rate=2.0,
                 harmonics=((1, 1.0), (2, 0.15)))
    return out, 0.6


def music():
    """Four bars of a soft arpeggio over a bass line: 4 s, every note over before the loop ends."""
    out = buffer(4.0)
    chords = ((261.63, 329.63, 392.0), (220.0, 261.63, 329.63), (174.61, 220.0, 261.63),
              (196.0, 246.94, 293.66))
    beat = 0.25
    for bar, chord in enumerate(chords):
        start = bar * 1.0
        add_tone(out, start, 0.95, chord[0] / 2, 0.35, attack=0.02, release=0.3, rate=1.0)
        for step in range(4):
            freq = chord[step % 3] * (2 if step == 3 else 1)
            add_tone(out, start + step * beat, 0.24, freq, 0.25, attack=0.01, release=0.12, rate=4,
                     harmonics=((1, 1.0), (2, 0.2)))
    return out, 0.35


SOUNDS = {
    "click": click, "pop": pop, "hit": hit, "burst": burst, "explosion": explosion, "launch": launch,
    "bounce": bounce, "zone": zone, "collect": collect, "win": win, "lose": lose, "music": music,
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS.items():
        samples, peak = make()
        write(os.path.join(out_dir, name + ".wav"), samples, peak)


if __name__ == "__main__":
    main()
