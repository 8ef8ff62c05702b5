"""The start-up jingle under the splash: three and a half seconds of Brindlemoor's own little tune. A kalimba and a
harp climb E, G, A to C, a nylon guitar strums C major beneath and a flute holds the last note."""

import sys

import compose
import dsp
import midi

song = midi.Song(96)
kalimba = song.part(108, volume=112, pan=56)
harp = song.part(46, volume=92, pan=74)
guitar = song.part(24, volume=96, pan=60)
flute = song.part(73, volume=88, pan=70)
bass = song.part(32, volume=90, pan=64)

touch = compose.Touch(4, timing=0.006)
tune = compose.melody("E5:.5 G5:.5 A5:.5 C6:.5 G5:.5 C6:2.5")
for beat, note, beats in tune:
    kalimba.note(touch.beat(beat), note, beats, touch.velocity(86))
    harp.note(touch.beat(beat), note, beats, touch.velocity(60))
guitar.chord(0, ["A2", "E3", "A3", "C4"], 1.9, 58, strum=0.03)
guitar.chord(2.0, ["C3", "G3", "C4", "E4", "G4"], 3.5, 66, strum=0.035)
bass.note(0, "A1", 1.9, 70)
bass.note(2.0, "C2", 3.0, 76)
flute.note(2.5, "C6", 2.4, 62)

seconds = song.seconds(5.5)
music = song.render(seconds + 1.5)
music = dsp.reverb(music, wet=0.25, seconds=1.5, seed=61)
music *= dsp.to_stereo(dsp.line(len(music) / dsp.RATE, (0, 1), (seconds, 1), (seconds + 1.3, 0)))
dsp.finish(sys.argv[1], music, loudness_db=-15, fade_in=0.002, fade_out=0.2)
