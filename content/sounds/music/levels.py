"""The music under the puzzles: a light loop of 67 seconds that stays out of the way. A marimba bounces on the
chords, pizzicato strings give the bass, a kalimba plays the tune and a shaker joins after the first section. It
ends on G so that its first bar answers its last."""

import sys

import compose
import dsp
import midi

BPM = 100
BARS = 28

PROGRESSION = ["C", "G", "Am", "F", "C", "G", "F", "G",
               "F", "C", "G", "Am", "F", "C", "Dm", "G",
               "C", "G", "Am", "F", "C", "G", "F", "G",
               "F", "G", "Am", "G"]

TUNE = """
    G5:.5 E5:.5 -:.5 E5:.5 D5:.5 C5:.5 D5:1   D5:1.5 G4:.5 -:2   A4:.5 C5:.5 E5:.5 A5:.5 G5:1 E5:1
    C5:1.5 A4:.5 C5:2   E5:.5 G5:.5 -:.5 A5:.5 G5:.5 E5:.5 D5:1   D5:.5 E5:.5 D5:.5 G4:.5 -:2
    A4:.5 C5:.5 D5:.5 E5:.5 G5:1 A5:1   G5:2 D5:1 -:1"""
ANSWER = """
    A5:1 G5:.5 A5:.5 C6:1 A5:1   G5:1.5 E5:.5 -:2   D5:.5 E5:.5 G5:.5 A5:.5 G5:1 D5:1   E5:3 -:1
    A5:1 G5:.5 A5:.5 C6:1 D6:1   C6:1.5 G5:.5 E5:2   D5:.5 E5:.5 A5:.5 G5:.5 -:1 D5:1   D5:2 -:2"""
TAG = "A4:1 C5:1 D5:2   D5:1 E5:1 G5:2   A5:1 G5:1 E5:2   D5:3 -:1"

song = midi.Song(BPM)
marimba = song.part(12, volume=106, pan=52)
pizzicato = song.part(45, volume=82, pan=70)
kalimba = song.part(108, volume=110, pan=64)
glockenspiel = song.part(9, volume=104, pan=84)
shaker = song.part(0, volume=120, pan=40, drums=True)

touch = compose.Touch(2, timing=0.01)
BOUNCE = [-1, 0, 1, 0, 2, 0, 1, 0]  # -1: the bass note an octave up
for bar, name in enumerate(PROGRESSION):
    start = bar * 4
    low, upper = compose.chord(name)
    for i, which in enumerate(BOUNCE):
        note = low + 12 if which < 0 else upper[which] + 12
        marimba.note(touch.beat(start + i * 0.5), note, 0.45, touch.velocity(76 if i % 2 == 0 else 60))
    pizzicato.note(touch.beat(start), low - 12, 0.5, touch.velocity(80))
    pizzicato.note(touch.beat(start + 1.5), low - 12 + 7, 0.5, touch.velocity(62))
    pizzicato.note(touch.beat(start + 2), low - 12, 0.5, touch.velocity(70))
    pizzicato.note(touch.beat(start + 3), low - 12 + 12, 0.5, touch.velocity(60))
    if bar >= 8:
        for i in range(8):
            shaker.note(touch.beat(start + i * 0.5), 82, 0.25, touch.velocity(60 if i % 2 else 44))

for beat, note, beats in compose.melody(TUNE) + compose.melody(ANSWER, 32) + compose.melody(TUNE, 64):
    kalimba.note(touch.beat(beat), note, beats * 0.9, touch.velocity(82))
for beat, note, beats in compose.melody(TUNE, 64) + compose.melody(TAG, 96):
    glockenspiel.note(touch.beat(beat), note, min(beats, 1), touch.velocity(60))
for beat, note, beats in compose.melody(TAG, 96):
    kalimba.note(touch.beat(beat), note, beats * 0.9, touch.velocity(78))

seconds = song.seconds(BARS * 4)
music = midi.loop(song, seconds, tail=4.0)
music = dsp.reverb(music, wet=0.18, seconds=1.4, seed=41, brightness=5000, circular=True)
dsp.finish_loop(sys.argv[1], music, loudness_db=-21)
