#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/sounds/*.wav (16-bit mono, 22050 Hz).

Each effect is a few lines of additive synthesis with envelopes, and the noise comes from a
fixed-seed generator, so running this again gives the same files byte for byte.

    python3 tools/gen-sounds/gen_sounds.py [--out content/sounds]
"""

import argparse
import math
import os
import struct
import wave

RATE = 22050


class Noise:
    """A small linear congruential generator: white noise that is the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def envelope(t, attack, decay):
    """Rises linearly over `attack` seconds, then falls exponentially with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(freq_at, duration, attack=0.005, decay=0.1, harmonics=((1, 1.0),)):
    """A tone whose frequency follows freq_at(t); phase is integrated so sweeps stay smooth."""
    out = []
    phase = 0.0
    for n in range(int(duration * RATE)):
        t = n / RATE
        phase += 2 * math.pi * freq_at(t) / RATE
        s = sum(a * math.sin(phase * k) for k, a in harmonics)
        out.append(s * envelope(t, attack, decay))
    return out


def mix(*parts):
    """Sums (offset seconds, samples, gain) parts into one track."""
    length = max(int(offset * RATE) + len(samples) for offset, samples, _ in parts)
    track = [0.0] * length
    for offset, samples, gain in parts:
        start = int(offset * RATE)
        for i, s in enumerate(samples):
            track[start + i] += s * gain
    return track


def pop():
    return tone(lambda t: 900 - 2500 * t, 0.12, attack=0.002, decay=0.035, harmonics=((1, 1.0), (2, 0.3)))


def hit():
    noise = Noise(7)
    n = int(0.18 * RATE)
    burst = [noise.next() * envelope(i / RATE, 0.001, 0.03) for i in range(n)]
    thump = tone(lambda t: 140 - 200 * t, 0.18, attack=0.002, decay=0.06)
    return mix((0, burst, 0.5), (0, thump, 0.8))


def collect():
    high = ((1, 1.0), (2, 0.25), (3, 0.1))
    return mix((0.0, tone(lambda t: 988, 0.12, decay=0.05, harmonics=high), 0.6),
               (0.07, tone(lambda t: 1319, 0.25, decay=0.09, harmonics=high), 0.6))


def click():
    noise = Noise(3)
    n = int(0.03 * RATE)
    tick = [noise.next() * envelope(i / RATE, 0.0005, 0.004) for i in range(n)]
    body = tone(lambda t: 2200, 0.03, attack=0.0005, decay=0.006)
    return mix((0, tick, 0.4), (0, body, 0.5))


def arpeggio(notes, spacing, last_decay):
    parts = []
    for i, freq in enumerate(notes):
        decay = last_decay if i == len(notes) - 1 else 0.12
        length = decay * 5
        parts.append((i * spacing, tone(lambda t, f=freq: f, length, decay=decay,
                                        harmonics=((1, 1.0), (2, 0.35), (3, 0.12))), 0.45))
    return mix(*parts)


def win():
    return arpeggio([523.25, 659.25, 783.99, 1046.5], 0.11, 0.35)


def lose():
    return arpeggio([392.0, 349.23, 311.13, 261.63], 0.16, 0.4)


EFFECTS = {"pop": pop, "hit": hit, "collect": collect, "click": click, "win": win, "lose": lose}


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.8 / peak  # leave headroom; every effect peaks at the same level
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(round(s * gain * 32767))) for s in samples))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--out", default=os.path.join(root, "content", "sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(os.path.join(args.out, name + ".wav"), make())


if __name__ == "__main__":
    main()
