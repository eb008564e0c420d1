"""Bass lines and strums in 6/8, worked out from a strain's chords."""

from .studio.notation import OCTAVE, Note, key_of, pitch_class, timed_words

BEAT = 3  # steps
FIFTH = 7
STRUM_SPREAD = 0.05  # steps from one string to the next


def triad(chord):
    root = pitch_class(chord)
    return root, root + (3 if chord.endswith("m") else 4), root + FIFTH


def from_key(lowest, pitch):
    """The key with this pitch class in the octave that starts at `lowest`."""
    return key_of(lowest) + (pitch - key_of(lowest)) % OCTAVE


def beats(chords):
    """Yields each beat's start, its number within its chord, and the chord's triad."""
    for start, length, chord in timed_words(chords):
        for number in range(int(length) // BEAT):
            yield start + number * BEAT, number, triad(chord)


def bass(chords):
    """Rocks between root and fifth."""
    return [
        Note(start, 2.4, from_key("G1", fifth if number else root))
        for start, number, (root, _, fifth) in beats(chords)
    ]


def strums(chords, *offsets):
    """The chord, at these steps of every beat."""
    return [
        Note(start + offset + string * STRUM_SPREAD, 0.9, key, 84)
        for start, _, pitches in beats(chords)
        for offset in offsets
        for string, key in enumerate(sorted(from_key("F#3", pitch) for pitch in pitches))
    ]


def picking(chords):
    """The chord's notes in turn, up on one beat and down on the next."""
    return [
        Note(start + offset, 1, key, 84)
        for start, number, pitches in beats(chords)
        for offset, key in enumerate(sorted((from_key("A3", pitch) for pitch in pitches), reverse=number > 0))
    ]
