"""A steady half-second tone at half scale, with short fades so that it starts and ends without a click."""

import sys
import wave

import numpy as np

RATE = 44100
SECONDS = 0.5
FADE_SECONDS = 0.005

t = np.arange(int(RATE * SECONDS)) / RATE
envelope = np.minimum(1, np.minimum(t, SECONDS - t) / FADE_SECONDS)
samples = (np.sin(2 * np.pi * 440 * t) * envelope * 0.5 * 32767).astype("<i2")

with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(RATE)
    out.writeframes(samples.tobytes())
