"""The canyon's music: a calm loop of 72 seconds for a sunny valley. A nylon guitar picks the chords, a bass walks
under it, a flute and an ocarina take turns with the tune and soft strings come in for the middle. It ends on G so
that its first bar answers its last."""

import sys

import compose
import dsp
import midi

BPM = 80
BARS = 24

# Three sections of eight bars: the tune, a higher answer, and the tune again turning back to the start.
PROGRESSION = ["C", "Am", "F", "G", "C", "Em", "F", "G",
               "Am", "F", "C", "G", "Am", "F", "Gsus4", "G",
               "C", "Am", "F", "G", "C", "Em", "Fmaj7", "G"]

TUNE = compose.melody("""
    E5:1.5 D5:.5 C5:1 D5:1   E5:2 A4:2   C5:1.5 D5:.5 E5:1 G5:1   D5:3 -:1
    E5:1.5 G5:.5 A5:1 G5:1   E5:2 D5:1 E5:1   C5:1 A4:1 D5:2   C5:3 -:1""")
ANSWER = compose.melody("""
    A5:2 G5:1 E5:1   C5:1.5 D5:.5 C5:2   E5:1 G5:1 A5:1 C6:1   D6:2 C6:1 A5:1
    A5:2 E5:2   G5:1.5 A5:.5 G5:1 E5:1   D5:2 E5:1 G5:1   D5:3 -:1""", start=32)
RETURN = compose.melody("""
    E5:1.5 D5:.5 C5:1 D5:1   E5:2 A4:2   C5:1.5 D5:.5 E5:1 G5:1   A5:2 G5:2
    E5:1.5 G5:.5 A5:1 C6:1   G5:2 E5:1 D5:1   C5:1 A4:1 C5:1 D5:1   D5:2 -:2""", start=64)

song = midi.Song(BPM)
guitar = song.part(24, volume=92, pan=56)
bass = song.part(32, volume=92, pan=64)
flute = song.part(73, volume=112, pan=76)
ocarina = song.part(79, volume=92, pan=48)
strings = song.part(48, volume=80, pan=64)
harp = song.part(46, volume=88, pan=84)

touch = compose.Touch(1)
PICKING = [0, 2, 1, 3, 2, 1, 3, 2]  # which upper note each eighth plays; the bass rings under the first
for bar, name in enumerate(PROGRESSION):
    start = bar * 4
    low, upper = compose.chord(name)
    guitar.note(touch.beat(start), low, 3.5, touch.velocity(72))
    for i, which in enumerate(PICKING):
        if i == 0:
            continue
        guitar.note(touch.beat(start + i * 0.5), upper[which], 1.5, touch.velocity(58 if i % 2 else 64))
    bass.note(touch.beat(start), low - 12, 2.5, touch.velocity(78))
    bass.note(touch.beat(start + 3), low - 12 + 7, 0.9, touch.velocity(62))
    if 8 <= bar < 24:
        strings.chord(start, [n + 12 for n in upper[:3]], 4, 40 if bar < 16 else 34)

for beat, note, beats in TUNE:
    flute.note(touch.beat(beat), note, beats * 0.95, touch.velocity(74))
for beat, note, beats in ANSWER:
    ocarina.note(touch.beat(beat), note, beats * 0.95, touch.velocity(70))
for beat, note, beats in RETURN:
    flute.note(touch.beat(beat), note, beats * 0.95, touch.velocity(70))
    harp.note(touch.beat(beat), note, min(beats, 2), touch.velocity(46))

seconds = song.seconds(BARS * 4)
music = midi.loop(song, seconds, tail=5.0)
music = dsp.reverb(music, wet=0.22, seconds=2.0, seed=31, brightness=4500, circular=True)
dsp.finish_loop(sys.argv[1], music, loudness_db=-20)
