"""Music written as notes and played by FluidSynth on the General MIDI sound font.

    song = Song(bpm=84)
    guitar = song.part(program=24)
    guitar.note(0, "C4", 1.0, 80)
    music = song.render(seconds)
"""

import os
import struct
import subprocess
import tempfile

import numpy as np

import dsp
from notes import midi as number

SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
TICKS = 480  # a beat


def _length(value):
    """A MIDI variable-length number."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Part:
    """One instrument on one channel."""

    def __init__(self, channel, program, volume, pan, reverb):
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at one tick

    def note(self, beat, note, beats, velocity=80):
        key = note if isinstance(note, int) else number(note)
        start = int(round(beat * TICKS))
        end = start + max(1, int(round(beats * TICKS)))
        velocity = int(np.clip(velocity, 1, 127))
        self.events.append((start, 1, bytes([0x90 | self.channel, key, velocity])))
        self.events.append((end, 0, bytes([0x80 | self.channel, key, 0])))

    def chord(self, beat, notes, beats, velocity=70, strum=0.0):
        """Notes together, or spread by `strum` beats from the lowest up."""
        for i, note in enumerate(notes):
            self.note(beat + i * strum, note, beats - i * strum, velocity)

    def control(self, beat, controller, value):
        self.events.append((int(round(beat * TICKS)), 2, bytes([0xB0 | self.channel, controller, value])))

    def track(self):
        head = [(0, 0, bytes([0xC0 | self.channel, self.program])),
                (0, 0, bytes([0xB0 | self.channel, 7, self.volume])),
                (0, 0, bytes([0xB0 | self.channel, 10, self.pan])),
                (0, 0, bytes([0xB0 | self.channel, 91, self.reverb])),
                (0, 0, bytes([0xB0 | self.channel, 93, 0]))]
        data = b""
        now = 0
        for tick, _, message in head + sorted(self.events, key=lambda e: (e[0], e[1])):
            data += _length(tick - now) + message
            now = tick
        return data


class Song:
    def __init__(self, bpm):
        self.bpm = bpm
        self.parts = []

    def seconds(self, beats):
        return beats * 60 / self.bpm

    def part(self, program, volume=100, pan=64, reverb=0, drums=False):
        channel = 9 if drums else len([p for p in self.parts if p.channel != 9])
        if channel == 9 and not drums:
            channel = 10
        part = Part(channel, program, volume, pan, reverb)
        self.parts.append(part)
        return part

    def _file(self, seconds):
        tempo = int(round(60_000_000 / self.bpm))
        end = int(round(seconds * self.bpm / 60 * TICKS))
        conductor = b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big") + _length(end) + b"\xff\x01\x01 "
        tracks = [conductor + b"\x00\xff\x2f\x00"]
        for part in self.parts:
            tracks.append(part.track() + b"\x00\xff\x2f\x00")
        out = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
        for track in tracks:
            out += b"MTrk" + struct.pack(">I", len(track)) + track
        return out

    def render(self, seconds, gain=0.5):
        """The song as stereo floats, exactly `seconds` long: FluidSynth plays it without its own reverb or chorus."""
        with tempfile.TemporaryDirectory(prefix="song-") as folder:
            mid = os.path.join(folder, "song.mid")
            wav = os.path.join(folder, "song.wav")
            with open(mid, "wb") as out:
                out.write(self._file(seconds))
            subprocess.run(["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-r", str(dsp.RATE), "-g", str(gain),
                            "-O", "s16", "-F", wav, SOUND_FONT, mid], check=True, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            x, rate = dsp.read(wav)
        if rate != dsp.RATE:
            raise RuntimeError(f"FluidSynth wrote {rate} Hz")
        x = dsp.to_stereo(x)
        n = dsp.frames(seconds)
        if len(x) < n:
            x = np.concatenate([x, np.zeros((n - len(x), 2))])
        return x[:n]


def loop(song, seconds, tail=6.0, gain=0.5):
    """The song as a loop of `seconds`: rendered with a tail, which is added back onto its start, so that notes
    ringing past the end go on from the start exactly as they would in the next round."""
    x = song.render(seconds + tail, gain)
    n = dsp.frames(seconds)
    out = x[:n].copy()
    rest = x[n:]
    while len(rest):
        take = min(len(rest), n)
        out[:take] += rest[:take]
        rest = rest[take:]
    return out
