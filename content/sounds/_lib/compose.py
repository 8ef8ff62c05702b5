"""Helpers for writing the music: chords, picking patterns, melodies written as text, and a human touch."""

import dsp
from notes import midi

# Chords of C major as a bass note and the notes above it, voiced for a guitar's middle strings.
CHORDS = {
    "C": ("C3", ["G3", "C4", "E4", "G4"]),
    "Am": ("A2", ["E3", "A3", "C4", "E4"]),
    "F": ("F2", ["C3", "F3", "A3", "C4"]),
    "G": ("G2", ["D3", "G3", "B3", "D4"]),
    "Em": ("E2", ["B2", "E3", "G3", "B3"]),
    "Dm": ("D3", ["A3", "D4", "F4", "A4"]),
    "Fmaj7": ("F2", ["C3", "E3", "A3", "C4"]),
    "Am7": ("A2", ["E3", "G3", "C4", "E4"]),
    "Csus2": ("C3", ["G3", "C4", "D4", "G4"]),
    "Gsus4": ("G2", ["D3", "G3", "C4", "D4"]),
}


def chord(name):
    """The bass note and the upper notes of a chord, as MIDI numbers."""
    bass, upper = CHORDS[name]
    return midi(bass), [midi(n) for n in upper]


def melody(text, start=0.0):
    """Notes written as "E5:1.5 D5:.5 -:1 C5:2", each a note (or - for a rest) and its length in beats; gives
    (beat, note, beats) from `start` on."""
    out = []
    beat = start
    for word in text.split():
        note, length = word.split(":")
        beats = float(length)
        if note != "-":
            out.append((beat, note, beats))
        beat += beats
    return out


class Touch:
    """Small random differences in timing and strength, the same on every build."""

    def __init__(self, seed, timing=0.015, strength=8):
        self.generator = dsp.rng(seed)
        self.timing = timing
        self.strength = strength

    def beat(self, beat):
        return max(0.0, beat + self.generator.uniform(-self.timing, self.timing))

    def velocity(self, velocity):
        return int(velocity + self.generator.uniform(-self.strength, self.strength))
