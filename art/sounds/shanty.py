"""The music: six strains of the shanty, each scored differently. It loops, so the last strain sees the hands off one
by one until the band of the first is left, and that band plays on into the start."""

import numpy as np
from numpy.random import randint, uniform

from .accompaniment import BEAT, bass, picking, strums
from .studio import band
from .studio.catalogue import MUSIC, sound
from .studio.notation import OCTAVE, notes, strokes, transposed
from .studio.mastering import loudness
from .studio.signals import RATE, at, gain, mix, pan, reverb
from .tune import A_CLOSED, A_OPEN, A_RUNNING, B_CLOSED, B_OPEN, BAR, STRAIN

STEP = 0.21

STROLL = (
    strokes(band.BASS_DRUM, "x....." * 8)
    + strokes(band.SIDE_STICK, "...x.." * 7 + "...xxx")
    + strokes(band.TAMBOURINE, "...... ...x.." * 4)
)
JIG = (
    strokes(band.BASS_DRUM, "X..x.." * 8)
    + strokes(band.TAMBOURINE, "x.xX.x" * 8)
    + strokes(band.LOW_TOM, "......" * 7 + "x.xxxX")
)
HEAVE = (
    strokes(band.BASS_DRUM, "X..X.. x....." * 4)
    + strokes(band.CLAP, "x..x.. ......" * 2)
    + strokes(band.TAMBOURINE, "...x.. x.xX.x" * 4)
    + strokes(band.SNARE, "......" * 7 + "x.xx.x")
)
TIPTOE = strokes(band.LOW_BLOCK, "X....x" * 8) + strokes(band.HIGH_BLOCK, "...X.. ..xX.." * 4)


def played(instrument, line, decibels, stop_at_bar=None):
    """As a person would: leaning on the beat, and never quite on time. One who stops before a bar of the strain,
    counted from 0, plays what comes before it as loud as in the whole line."""

    def by_hand(note):
        accent = 6 if note.start % BEAT == 0 else -4
        return note._replace(start=note.start + uniform(0, 0.04), velocity=note.velocity + accent + randint(-4, 5))

    line = [by_hand(note) for note in line]
    if stop_at_bar is None:
        return band.play(instrument, line, STEP, decibels)
    heard = band.solo(instrument, [note for note in line if note.start < stop_at_bar * BAR], STEP)
    return pan(heard * gain(decibels - loudness(band.solo(instrument, line, STEP))), instrument.position)


def swelling(signal, first_bar, last_bar, decibels):
    """Grows louder by `decibels` from the start of one bar to the end of another, and stays so."""
    bars = np.arange(signal.shape[-1]) / (RATE * BAR * STEP)
    return signal * gain(decibels * np.clip((bars - first_bar) / (last_bar + 1 - first_bar), 0, 1))


def backing(strain, drums, drum_decibels):
    return mix(
        played(band.DOUBLE_BASS, bass(strain.chords), -5),
        played(band.GUITAR, strums(strain.chords, 0, 2), -8),
        played(band.DRUMS, drums, drum_decibels),
    )


def setting_sail(strain):
    return mix(played(band.ACCORDION, notes(strain.melody), 0), backing(strain, STROLL, -10))


def under_way(strain):
    return mix(
        played(band.FLUTE, transposed(notes(strain.melody), OCTAVE), -2),
        played(band.ACCORDION, notes(strain.melody), -4),
        played(band.CLARINET, notes(strain.second), -8),
        backing(strain, JIG, -9),
    )


def hauling(strain):
    return mix(
        played(band.HARMONICA, notes(strain.melody), -0.5),
        played(band.ACCORDION, strums(strain.chords, 2), -10),
        backing(strain, HEAVE, -8),
    )


def hauling_together(strain):
    return mix(
        played(band.HARMONICA, notes(strain.melody), -0.5),
        played(band.ACCORDION, notes(strain.second), -5),
        played(band.BANJO, picking(strain.chords), -9),
        backing(strain, HEAVE, -8),
    )


def below_deck(strain):
    return mix(
        played(band.MARIMBA, notes(strain.melody), -2),
        played(band.CLARINET, notes(strain.second), -10),
        played(band.PIZZICATO, strums(strain.chords, 2), -10),
        played(band.BASSOON, transposed(bass(strain.chords), OCTAVE), -12),
        played(band.DOUBLE_BASS, bass(strain.chords), -8),
        played(band.DRUMS, TIPTOE, -15),
    )


def all_hands_homeward(strain):
    """Everyone for the first phrase. Then the horn and the banjo leave, and two bars on the flute, the tuba and the
    jig, so that the band of `setting_sail`, at its levels, plays the last two bars and on into it."""
    return mix(
        swelling(played(band.ACCORDION, notes(strain.melody), -2), 6, 7, 2),
        played(band.FLUTE, transposed(notes(strain.melody), OCTAVE), -4, stop_at_bar=6),
        played(band.HORN, notes(strain.second), -7, stop_at_bar=4),
        played(band.BANJO, picking(strain.chords), -10, stop_at_bar=4),
        played(band.TUBA, bass(strain.chords), -10, stop_at_bar=6),
        played(band.DOUBLE_BASS, bass(strain.chords), -5),
        played(band.GUITAR, strums(strain.chords, 0, 2), -8),
        played(band.DRUMS, JIG, -8, stop_at_bar=6),
        played(band.DRUMS, [note for note in STROLL if note.start >= 6 * BAR], -10),
    )


FORM = [
    (setting_sail, A_OPEN),
    (under_way, A_CLOSED),
    (hauling, B_OPEN),
    (hauling_together, B_CLOSED),
    (below_deck, A_RUNNING),
    (all_hands_homeward, B_CLOSED),
]


@sound("background.mp3", len(FORM) * STRAIN * STEP, MUSIC, loops=True)
def shanty():
    strains = [at(number * STRAIN * STEP, score(strain)) for number, (score, strain) in enumerate(FORM)]
    return reverb(mix(*strains), 1.2, 0.22)
