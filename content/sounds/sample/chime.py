"""A short bell-like chime: two decaying partials."""

import sys
import wave

import numpy as np

RATE = 44100
SECONDS = 0.4

t = np.arange(int(RATE * SECONDS)) / RATE
tone = (np.sin(2 * np.pi * 880 * t) + 0.4 * np.sin(2 * np.pi * 1320 * t)) * np.exp(-t * 9)
samples = (tone / np.abs(tone).max() * 0.8 * 32767).astype("<i2")

with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(RATE)
    out.writeframes(samples.tobytes())
