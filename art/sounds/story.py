"""The three shots of the story."""

from . import cannon, characters
from .accompaniment import picking
from .jingles import ensemble
from .studio import band
from .studio.band import play
from .studio.catalogue import sound
from .studio.mastering import level
from .studio.notation import OCTAVE, notes, strokes, transposed
from .studio.props import boom, clunk, creak
from .studio.signals import at, curve, fade, mix, noise, pan, sweep
from .studio.voice import Voice, laugh, phrase, utter

GULL = Voice(pitch=1150, smallness=1.9, breath=0.08, rasp=0.25)


def cue(seconds, signal, decibels, position):
    return at(seconds, pan(level(signal, decibels), position))


def wave(seconds):
    return fade(sweep(noise(seconds), [300, 700, 1500, 900], octaves=1.8) * curve(seconds, 0.5, 1, 0.5, 0.2), 0.02, 1)


@sound("storylinesound1.ogg", 6)
def calm_sea():
    step = 0.25
    swell = fade(wave(3.8), 1, 1)
    return ensemble(
        play(band.FLUTE, "D5:2 F#5 A5:2 A5 | B5 A5 F#5 A5:3 | G5:2 B5 A5:2 E5 | D5:4", step, -4),
        play(band.HARP, picking("D:6 | D:6 | G:3 A:3 | D:3"), step, -7),
        cue(0, wave(3.5), -10, -0.5),
        cue(2.3, swell, -10, 0.5),
        cue(0.5, laugh(GULL, "iea", 0.3, 2, 0), -16, 0.7),
        cue(1.3, characters.giggle(), -1, -0.3),
        cue(2.5, creak(0.6, 30, 55), -17, -0.6),
        cue(2.9, characters.chuckle(), -3, 0.4),
        cue(3.7, characters.titter(), -3, -0.1),
    )


@sound("storylinesound2.ogg", 5)
def devils_aboard():
    step = 0.15
    return ensemble(
        play(band.BRASS, "B2+F#3+D4:2 A#2+F#3+C#4:2 B2+F3+D4:7", step),
        play(band.TIMPANI, "B2:2 F#2:2 B2:6 r:16 B2:4", step, -3),
        play(band.TREMOLO_STRINGS, "r:4 B2+F3+D4:12 B2+G3+D4:6 A#2+F#3+C#4:4 B2+F#3+D4:4", step, -9),
        play(band.PIZZICATO, "r:12 B2:2 D3:2 F3:2 F#3:2 G3:2 F#3:2 A#2:2 B2:2", step, -7),
        cue(0.6, boom(2.5, 700, 40), -7, 0),
        cue(1.5, characters.cackle(), 0, -0.2),
        cue(2.9, characters.imp_cackle(), -3, 0.6),
        cue(3.6, characters.imp_cackle(), -6, -0.6),
    )


def cheer(voice):
    return phrase(utter(voice, "ur", 0.14, -2, 0), utter(voice, "reei", 0.6, 2, 7, 7, 3))


@sound("storylinesound3.ogg", 7)
def cannon_rolls_out():
    step = 0.18
    bar = 6 * step
    march = notes("r:5 A3 | D4:2 F#4 A4:2 A4 | B4 A4 F#4 A4:3 | G4:2 B4 D5:2 B4 | A4:2 B4 C#5 B4 C#5 | D5:5")
    drums = (
        strokes(band.SNARE, "X.xxxx" + "X.xX.x Xxxx.x" * 2 + "X")
        + strokes(band.BASS_DRUM, "X..X.." * 5 + "X")
        + strokes(band.CYMBAL, "......" * 5 + "X")
    )
    crew = [(characters.SMILEY, -0.5), (characters.BIG_SMILEY, 0.5), (characters.SMALL_SMILEY, 0.1)]
    return ensemble(
        play(band.TRUMPET, march, step),
        play(band.FLUTE, transposed([note for note in march if note.start >= 18], OCTAVE), step, -7),
        play(band.HORN, "r:6 F#3+A3:6 F#3+D4:6 G3+B3:6 G3+C#4:6 F#3+A3+D4:5", step, -6),
        play(band.TUBA, "D2:3 A1:3 | D2:3 A2:3 | D2:3 F#2:3 | G2:3 D2:3 | A2:3 A1:3 | D2:5", step, -5),
        play(band.DRUMS, drums, step, -5),
        *(cue(0.1 + lap * cannon.RATCHET_SECONDS, cannon.move(), -14, lap / 6 - 0.7) for lap in range(9)),
        cue(4.7, clunk(185), -7, 0.6),
        *(cue(5 * bar + 0.2 + 0.04 * n, cheer(voice), -5, position) for n, (voice, position) in enumerate(crew)),
    )
