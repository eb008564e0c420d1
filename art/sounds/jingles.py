"""How a level begins and ends. The happy ones settle on D major at once, because they sound over each other."""

from .studio import band
from .studio.band import play
from .studio.catalogue import sound
from .studio.notation import strokes
from .studio.signals import mix, reverb


def ensemble(*parts):
    return reverb(mix(*parts), 1, 0.22)


@sound("levelcomp.ogg", 2)
def level_complete():
    step = 0.085
    tune = "D4 F#4 A4 D5:2 A4 D5:3 F#5:9"
    return ensemble(
        play(band.TRUMPET, tune, step),
        play(band.BRASS, "r:3 F#4+A4:3 F#4+A4:3 F#4+A4+D5:9", step, -3),
        play(band.TUBA, "D3:3 A2:3 F#2:3 D2:9", step, -6),
        play(band.GLOCKENSPIEL, "D5 F#5 A5 D6:3", step, -9),
        play(band.DRUMS, strokes(band.SNARE, "xxxX..X..") + strokes(band.CYMBAL, ".........x"), step, -10),
    )


@sound("highscore.ogg", 1.5)
def high_score():
    step = 0.09
    return ensemble(
        play(band.TRUMPET, "A4 A4 A4 D5:2 F#5 A5:7", step),
        play(band.BRASS, "F#4 F#4 F#4 F#4+A4:3 A4+D5+F#5:7", step, -3),
        play(band.TIMPANI, "A2:3 A2:3 D3:6", step, -7),
        play(band.GLOCKENSPIEL, "r:6 A5 D6 F#6 A6:3", step, -9),
    )


@sound("BingAchiv.ogg", 1)
def sparkle():
    step = 0.045
    return ensemble(
        play(band.CELESTA, "D5 F#5 A5 B5 D6 E6 F#6 A6 D7:6", step),
        play(band.HARP, "D4 A4 D5 F#5 A5 D6", step, -4),
        play(band.GLOCKENSPIEL, "r:8 D6:2 A6:2 F#6+D7:4", step, -3),
    )


@sound("dontstopachive.ogg", 1.2)
def keep_going():
    step = 0.1
    return ensemble(
        play(band.ACCORDION, "A4 B4 C#5 D5:2 A4 D5+F#5:3.5", step),
        play(band.MARIMBA, "A4 B4 C#5 D5:2 A4 F#5:3", step, -3),
        play(band.PIZZICATO, "A2:3 D3:3 D3+A3:3", step, -5),
        play(band.DRUMS, strokes(band.TAMBOURINE, "x..X.xX"), step, -13),
    )


@sound("levelfail.ogg", 1.5)
def level_failed():
    step = 0.095
    return ensemble(
        play(band.CLARINET, "F#4:2 E4:2 D4:2 C#4:2 B3:6", step),
        play(band.BASSOON, "D3:2 C#3:2 B2:2 A#2:2 B2:6", step, -3),
        play(band.PIZZICATO, "B3:4 G3:2 F#3:2 B2+D3:4", step, -6),
    )
