"""A level won: a short happy flourish of about four seconds. Marimba and guitar race up to a strummed C major
chord, a glockenspiel sings the tune over it and pizzicato strings close it."""

import sys

import compose
import dsp
import midi

song = midi.Song(120)
marimba = song.part(12, volume=110, pan=50)
guitar = song.part(24, volume=100, pan=76)
glockenspiel = song.part(9, volume=100, pan=64)
pizzicato = song.part(45, volume=100, pan=64)
strings = song.part(48, volume=76, pan=64)

touch = compose.Touch(3, timing=0.008)
for i, note in enumerate(["C4", "E4", "G4", "C5", "E5", "G5"]):
    marimba.note(touch.beat(i * 0.25), note, 0.4, touch.velocity(70 + 5 * i))
guitar.chord(1.5, ["C3", "G3", "C4", "E4", "G4"], 4.5, 78, strum=0.04)
for beat, note, beats in compose.melody("-:1.5 E5:.5 G5:.5 A5:.5 C6:2.5", 0):
    glockenspiel.note(touch.beat(beat), note, beats, touch.velocity(84))
strings.chord(1.5, ["C4", "E4", "G4", "C5"], 4.5, 60)
pizzicato.note(1.5, "C3", 0.5, 90)
pizzicato.note(5.5, "C3", 0.5, 84)
pizzicato.note(5.5, "G3", 0.5, 70)

seconds = 4.2
music = song.render(seconds + 1.5)
music = dsp.reverb(music, wet=0.22, seconds=1.4, seed=51)
music *= dsp.to_stereo(dsp.line(len(music) / dsp.RATE, (0, 1), (seconds, 1), (seconds + 1.2, 0)))
dsp.finish(sys.argv[1], music, loudness_db=-15, fade_in=0.002, fade_out=0.2)
