"""Music as text. In "D4:2 F#4 | A4+D5:3 r", a colon gives a length in steps (else 1), a plus joins the notes of a
chord, r is a rest, and bar lines are for the reader."""

from typing import NamedTuple

LETTERS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
OCTAVE = 12


class Note(NamedTuple):
    start: float  # in steps
    length: float
    key: int  # MIDI numbering: 60 is middle C
    velocity: int = 96


def pitch_class(name):
    return LETTERS[name[0]] + name.count("#")


def key_of(name):
    return pitch_class(name) + OCTAVE * (int(name[-1]) + 1)


def hertz(name):
    return 440 * 2 ** ((key_of(name) - key_of("A4")) / OCTAVE)


def timed_words(text):
    """Yields the start, the length and the name of everything but the rests."""
    start = 0
    for word in text.replace("|", " ").split():
        name, _, steps = word.partition(":")
        length = float(steps or 1)
        if name != "r":
            yield start, length, name
        start += length


def notes(text):
    words = timed_words(text)
    return [Note(start, length, key_of(name)) for start, length, chord in words for name in chord.split("+")]


def transposed(line, semitones):
    return [note._replace(key=note.key + semitones) for note in line]


def strokes(drum, pattern):
    """A drum's notes, one character a step: X is loud, x is soft and a dot is silent."""
    velocities = {"X": 108, "x": 72}
    steps = pattern.replace(" ", "")
    return [Note(start, 1, drum, velocities[mark]) for start, mark in enumerate(steps) if mark != "."]
