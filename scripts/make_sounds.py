#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the converter's two sounds into res/sounds/ as 16-bit mono PCM WAVE.

The WAVE files are committed; this script is only needed to change a sound.

  162  a completed action: a soft rising two-note chime (G5, then C6)
  165  a text was corrected: one short, gentle falling tone

    python3 scripts/make_sounds.py
"""

import math
import os
import struct
import wave

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "sounds")
RATE = 22050


def note(freq, start, length, total, volume, decay, glide_to=None):
    """Samples of a bell-like note: a sine with a quiet octave, a 5 ms attack
    and an exponential decay; `glide_to` bends the pitch during the note."""
    samples = [0.0] * total
    first = int(start * RATE)
    count = int(length * RATE)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq if glide_to is None else freq + (glide_to - freq) * min(1.0, t / length)
        phase += 2 * math.pi * f / RATE
        envelope = min(1.0, t / 0.005) * math.exp(-t * decay)
        # A short fade at the very end, so that the note never stops with a click.
        envelope *= min(1.0, (count - i) / (0.01 * RATE))
        value = math.sin(phase) + 0.25 * math.sin(2 * phase)
        if 0 <= first + i < total:
            samples[first + i] += volume * envelope * value / 1.25
    return samples


def mix(*tracks):
    return [sum(values) for values in zip(*tracks)]


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples)
    with wave.open(os.path.join(OUT, name), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)


def main():
    length = 0.42
    total = int(length * RATE)
    write("162.wav", mix(note(784.0, 0.0, 0.20, total, 0.28, 14.0),
                         note(1046.5, 0.11, 0.31, total, 0.30, 11.0)))
    length = 0.16
    total = int(length * RATE)
    write("165.wav", note(660.0, 0.0, length, total, 0.24, 16.0, glide_to=520.0))


if __name__ == "__main__":
    main()
