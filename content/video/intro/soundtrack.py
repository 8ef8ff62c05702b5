"""The intro's soundtrack: a short warm theme in C major pentatonic that opens like the canyon's own music and
lands on C as the title rises, under the sounds of each shot. Written to the WAV path it is given.

    python3 soundtrack.py OUT.wav
"""

import sys

import numpy as np

import compose
import dsp
import footsteps
import instruments as ins
import midi
import nature
import timeline as T

BPM = 80


def beat(seconds):
    return seconds * BPM / 60


def music():
    song = midi.Song(BPM)
    guitar = song.part(24, volume=96, pan=56)
    bass = song.part(32, volume=86, pan=64)
    flute = song.part(73, volume=108, pan=74)
    kalimba = song.part(108, volume=100, pan=48)
    harp = song.part(46, volume=92, pan=80)
    strings = song.part(48, volume=76, pan=64)
    touch = compose.Touch(12, timing=0.01)

    # The guitar picks under everything: the canyon's chords, a bar each, until the last C rings.
    picking = [0, 2, 1, 3, 2, 1, 3, 2]
    for bar, name in enumerate(["C", "Am", "F", "G"]):
        start = bar * 4
        low, upper = compose.chord(name)
        guitar.note(touch.beat(start), low, 3.5, touch.velocity(70 + 3 * bar))
        for i, which in enumerate(picking[1:], 1):
            guitar.note(touch.beat(start + i * 0.5), upper[which], 1.4,
                        touch.velocity(58 + 2 * bar + 6 * (i % 2 == 0)))
        if bar >= 2:
            bass.note(touch.beat(start), low - 12, 2.5, touch.velocity(72))
            bass.note(touch.beat(start + 3), low - 5, 0.9, touch.velocity(60))
    landing = beat(T.SHOTS[4][1])
    low, upper = compose.chord("C")
    guitar.chord(landing, [low] + upper, 5.0, 70, strum=0.05)
    bass.note(landing, low - 12, 5.0, 78)
    strings.chord(landing - 0.5, [n + 12 for n in upper[:3]], 5.5, 48)

    # A kalimba answers the letter landing; the flute takes the canyon's tune when the letter opens.
    for offset, note in ((0, "G5"), (0.5, "C6")):
        kalimba.note(beat(T.LETTER_LANDS) + offset, note, 1.0, 84)
    tune = compose.melody("E5:1.5 D5:.5 C5:1 D5:1   E5:2 A4:2   C5:1.5 D5:.5 E5:1 G5:1   A5:1 G5:.5", beat(3.0))
    for start, note, beats in tune:
        flute.note(touch.beat(start), note, beats * 0.95, touch.velocity(72))
    flute.note(landing, "C6", 4.0, 74)
    # A harp climbs as the picture shows and again under the title.
    for moment, notes in ((T.PICTURE, ["C5", "E5", "G5", "C6"]), (T.TITLE, ["C5", "D5", "E5", "G5", "A5", "C6", "E6"])):
        for i, note in enumerate(notes):
            harp.note(beat(moment) + i * 0.16, note, 2.0, 70)
    return song.render(T.DURATION + 1.0, gain=0.55)


def at(buffer, sound, seconds, gain=1.0, side=0.0):
    dsp.place(buffer, dsp.pan(sound, side) if np.ndim(sound) == 1 else sound, seconds, gain)


def foley(length):
    out = dsp.silence(length, stereo=True)
    # The study: a pencil scratching, the letter fluttering in and landing, and Orrin's start.
    generator = dsp.rng(3)
    moment = T.PENCIL[0]
    while moment < T.PENCIL[1] - 0.1:
        stroke = ins.rustle(0.09, 200, 3800, seed=int(generator.integers(1 << 20)), grain=0.006)
        at(out, dsp.lowpass(stroke * dsp.hump(0.09, 0.4), 6000), moment, 0.1, 0.3)
        moment += generator.uniform(0.12, 0.2)
    flutter = ins.whoosh(T.LETTER_LANDS - T.LETTER_IN, 500, 2200, rising=False, seed=5, peak_at=0.4)
    at(out, flutter * (1 + 0.6 * np.sin(dsp.times(len(flutter) / dsp.RATE) * 2 * np.pi * 9)), T.LETTER_IN, 0.07,
       -0.3)
    at(out, dsp.mix(ins.thump(0.12, 320, 140, seed=7) * 0.5, ins.rustle(0.12, 200, 3000, seed=8) * 0.4),
       T.LETTER_LANDS, 0.4, -0.1)
    at(out, ins.bloop("C5", "G5", 0.16, 14), T.SURPRISE, 0.3)

    # The letter: the page turns open, the picture gleams, the letter drops and Orrin pops up.
    at(out, ins.rustle(0.34, 150, 2600, seed=11) * dsp.hump(0.34, 0.35), T.UNFOLD, 0.7)
    at(out, ins.whoosh(0.3, 400, 1800, seed=12), T.UNFOLD, 0.05)
    at(out, ins.sparkle(["E6", "G6", "A6", "C7"], 0.5, seed=13, count=6), T.PICTURE, 0.18)
    at(out, ins.whoosh(0.4, 1600, 300, rising=False, seed=14), T.LOWER, 0.06)
    at(out, ins.bloop("G4", "E5", 0.18, 12), T.LOWER + 0.15, 0.3)

    # Packing: each thing pops into the satchel a note higher; the camera clicks; the hat lands.
    for moment, low, high, side in ((T.NOTEBOOK, "C5", "E5", 0.2), (T.PENCIL_IN, "D5", "G5", 0.25)):
        at(out, ins.whoosh(0.3, 500, 2600, seed=int(moment * 10)), moment - 0.32, 0.045, -0.4 if side < 0.22 else 0.4)
        at(out, ins.bloop(low, high, 0.12, 20), moment, 0.32, side)
    at(out, dsp.mix(ins.click(0.012, 2600, seed=21) * 2, ins.click(0.014, 1800, seed=22)), T.CAMERA, 0.3, 0.05)
    at(out, dsp.mix(ins.thump(0.16, 200, 90, seed=23) * 0.6, ins.rustle(0.2, 180, 1800, seed=24) * 0.3), T.HAT, 0.35)
    at(out, ins.sparkle(["C6", "E6", "G6", "C7"], 0.4, seed=25, count=5), T.CHEER, 0.14)

    # The road: his steps on the path, in time with his feet.
    start = T.FIRST_STEP - T.STEP * 0.3
    step = 0
    moment = start
    while moment < T.SHOTS[3][2] - 0.1:
        if moment >= T.SHOTS[3][1]:
            at(out, footsteps.step(40 + step), moment, 0.32, 0.15 if step % 2 else -0.05)
        step += 1
        moment += T.STEP

    # The canyon: a rustle of his sleeve as he lifts his arm, and a glitter under the title.
    at(out, ins.rustle(0.3, 90, 1600, seed=31) * dsp.hump(0.3, 0.4), T.WAVE, 0.25)
    at(out, ins.sparkle(["C6", "D6", "E6", "G6", "A6", "C7"], 0.9, seed=32, count=9), T.TITLE, 0.16)
    at(out, ins.bell("C6", 2.0), T.TITLE, 0.08)
    return out


def ambience(length):
    out = dsp.silence(length, stereo=True)
    t = dsp.times(length)

    def window(start, end, fade=0.3):
        rise = np.clip((t - start) / fade, 0, 1)
        fall = np.clip((end - t) / fade, 0, 1)
        return (np.minimum(rise, fall))[:, None]

    room = dsp.lowpass(dsp.brown(length, 41, stereo=True), 600)
    room /= np.abs(room).max()
    out += room * 0.05 * window(0, T.SHOTS[2][2])
    birds = nature.birds(length, 42, every=(0.8, 1.6), distance=(0.2, 0.5))
    out += birds * 0.12 * window(0, T.SHOTS[0][2])
    # Evening on the road: a breeze, and crickets as the night comes.
    wind = nature.wind(length, 43)[:len(out)]
    out += wind * 0.06 * window(T.SHOTS[3][1], T.DURATION + 1)
    crickets = dsp.silence(length, stereo=True)
    generator = dsp.rng(44)
    moment = T.SHOTS[3][1] + 0.8
    while moment < T.SHOTS[3][2]:
        chirp = nature.trill(generator.uniform(4200, 4800), 0.12, 60, int(generator.integers(1 << 20)))
        at(crickets, chirp, moment, generator.uniform(0.3, 0.6), generator.uniform(-0.8, 0.8))
        moment += generator.uniform(0.18, 0.35)
    out += crickets * 0.05
    # Dawn over the canyon: the river far below and the first birds.
    river = nature.stream(3.0, 45, babble=12)
    at(out, river * window(T.SHOTS[4][1] - T.SHOTS[4][1], 3.0, 0.4)[:len(river)] * 0.18, T.SHOTS[4][1])
    dawn = nature.birds(3.0, 46, every=(0.5, 1.0), distance=(0.3, 0.7))
    at(out, dawn * 0.14, T.SHOTS[4][1] + 0.2)
    return out


def main(path):
    length = T.DURATION + 1.0
    song = dsp.reverb(music(), wet=0.22, seconds=1.8, seed=51, tail=False)
    mixed = song * 0.8 + dsp.reverb(foley(length), wet=0.14, seconds=0.9, seed=52, tail=False) + ambience(length)
    mixed = mixed[:dsp.frames(T.DURATION)]
    mixed *= dsp.line(T.DURATION, (0, 1), (T.DURATION - T.FADE_OUT - 0.2, 1), (T.DURATION, 0))[:, None]
    mixed = dsp.fade(dsp.lowpass(mixed, 14000), 0.01, 0.05)
    dsp.write(path, dsp.normalise(mixed, loudness_db=-16.0, window=0.4))


if __name__ == "__main__":
    main(sys.argv[1])
