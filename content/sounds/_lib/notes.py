"""Pitches. Every effect of the game sits in one key: the C major pentatonic scale, C D E G A (A minor's too)."""

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
PENTATONIC = ("C", "D", "E", "G", "A")


def midi(name):
    """The MIDI number of a note name such as "C4", "F#3" or "Bb5"; C4 is 60."""
    letter, rest = name[0].upper(), name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NAMES[letter] + shift


def hz(note):
    """The frequency of a note name or a MIDI number, with A4 at 440 Hz."""
    number = midi(note) if isinstance(note, str) else note
    return 440.0 * 2 ** ((number - 69) / 12)


def scale(low, high):
    """The pentatonic notes from `low` to `high`, as names."""
    out = []
    for number in range(midi(low), midi(high) + 1):
        for name in PENTATONIC:
            if number % 12 == NAMES[name]:
                out.append(f"{name}{number // 12 - 1}")
    return out
