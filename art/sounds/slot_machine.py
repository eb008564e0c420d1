"""The fairground slot machine."""

from .jingles import ensemble
from .studio import band
from .studio.band import play, solo
from .studio.catalogue import SOFT, sound
from .studio.mastering import level
from .studio.notation import strokes
from .studio.props import GLASS, pawl, scatter
from .studio.signals import at, bend, curve, fade, fit, mix, noise, reverb, samples, sweep, wobble

ROLL_SECONDS = 1
REELS = [(16, 900, 1), (12, 700, 0.6), (8, 1200, 0.4)]  # ticks a lap, their pitch and their strength


@sound("SlotMachineRolling.mp3", ROLL_SECONDS, SOFT, loops=True)
def rolling():
    ticks = [
        at(ROLL_SECONDS * tick / count + 0.004 + 0.02 * reel, strength * pawl(pitch))
        for reel, (count, pitch, strength) in enumerate(REELS)
        for tick in range(count)
    ]
    # Two laps, faded into each other at equal power where the loop folds them together.
    seconds = 2 * ROLL_SECONDS
    whirr = noise(seconds, 250, 700) * (1 + 0.5 * wobble(seconds, 16)) * wobble(seconds, 0.5 / seconds)
    tinkle = solo(band.CELESTA, "D5 F#5 A5 D6 B5 A5 F#5 E5", ROLL_SECONDS / 8)
    return reverb(mix(level(mix(*ticks), 0), level(whirr, -8), level(tinkle, -4)), 0.25, 0.12)


def wah(name, seconds, droop, *mute):
    """A trombone note that sags by `droop` semitones, behind a plunger that moves through `mute` hertz."""
    note = fit(solo(band.TROMBONE, name, 2 * seconds), samples(seconds))
    sag = curve(seconds, 0, 0, -droop / 3, -droop) + 0.25 * droop * wobble(seconds, 7) * curve(seconds, 0, 1, 1)
    return level(fade(sweep(bend(note, sag), mute, octaves=1.1), 0.01, 0.07), 0)


@sound("SlotMachineLoser.mp3", 1.5)
def loser():
    sighs = [at(0.25 * n, wah(name, 0.24, 0.4, 450, 1300, 600)) for n, name in enumerate(["D4", "C#4", "C4"])]
    return reverb(mix(*sighs, at(0.75, wah("B3", 0.7, 1.8, 450, 1400, 700, 1100, 550, 400))), 0.5, 0.15)


def coins(seconds, decibels):
    return level(scatter(GLASS, round(30 * seconds), seconds, (3200, 5200), 0.18), decibels)


@sound("SlotMachineWinner.mp3", 2)
def winner():
    step = 0.085
    tune = "D5 F#5 A5 D5 G5 B5 E5 A5 C#6 D6:9"
    return ensemble(
        play(band.GLOCKENSPIEL, tune, step, -2),
        play(band.MARIMBA, tune, step, -3),
        play(band.ACCORDION, "D4+F#4+A4:3 D4+G4+B4:3 E4+A4+C#5:3 F#4+A4+D5:10", step),
        play(band.TUBA, "D3:3 G2:3 A2:3 D2:8", step, -6),
        at(9 * step, coins(1, -9)),
    )


@sound("SlotMachineWinnerTiny.mp3", 2.5)
def grand_winner():
    step = 0.085
    return ensemble(
        play(band.TRUMPET, "A4 A4 A4 D5:3 B4 D5 G5 E5 F#5 G5 A5:12", step),
        play(band.BRASS, "r:3 D4+F#4+A4:3 D4+G4+B4:3 E4+A4+C#5:3 F#4+A4+D5:12", step, -2),
        play(band.GLOCKENSPIEL, "A5:3 D6:3 B5:3 C#6:3" + " D6 F#6 A6" * 3 + " D7:3", step, -6),
        play(band.TUBA, "A2:3 D3:3 G2:3 A2:3 D2:12", step, -6),
        play(band.DRUMS, strokes(band.SNARE, "xxxX..xxxxxX") + strokes(band.CYMBAL, "." * 12 + "X"), step, -8),
        at(12 * step, coins(1.2, -9)),
    )
