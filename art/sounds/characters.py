"""The giggles of the crew and the devil's temper."""

from .studio.catalogue import sound
from .studio.signals import reverb
from .studio.voice import Voice, ha, huff, laugh, phrase, utter

SMILEY = Voice(pitch=440, smallness=1.35, breath=0.13)
SMALL_SMILEY = Voice(pitch=620, smallness=1.55, breath=0.12)
BIG_SMILEY = Voice(pitch=245, smallness=1.12, breath=0.13)
SLY_SMILEY = SMILEY._replace(breath=0.3, rasp=0.15)
DEVIL = Voice(pitch=165, smallness=1.02, breath=0.2, rasp=0.45)
ANGRY_DEVIL = DEVIL._replace(pitch=115, rasp=0.95)
IMP = Voice(pitch=310, smallness=1.25, breath=0.2, rasp=0.4)


def close_by(voice):
    return reverb(voice, 0.35, 0.12)


@sound("SmilyLaugh1.ogg", 1.2)
def giggle():
    return close_by(phrase(
        ha(SMILEY, "i", 0.13, 0, 5, 7),
        laugh(SMILEY, "ie", 0.118, 8, 7, 5, 3, 2),
        0.8 * ha(SMILEY, "ei", 0.27, 1, 5, 9, 7),
    ))


@sound("SmilyLaugh2.ogg", 1)
def titter():
    return close_by(laugh(SMALL_SMILEY, "i", 0.098, 2, 5, 6, 5, 3, 4, 2, 0, 1))


@sound("SmilyLaugh3.ogg", 1)
def chuckle():
    return close_by(phrase(laugh(BIG_SMILEY, "o", 0.165, 4, 3, 1, 0), 0.6 * ha(BIG_SMILEY, "ou", 0.22, 0, 0, -5)))


@sound("SmilyLaugh4.ogg", 1)
def whoop():
    return close_by(phrase(utter(SMILEY, "uou", 0.3, -5, 0, 5, 4), ha(SMILEY, "uuo", 0.6, 2, 9, 12, 12, 8)))


@sound("SmilyLaugh5.ogg", 1)
def snicker():
    return close_by(phrase(
        laugh(SLY_SMILEY, "e", 0.088, 3, 2, 1, 0),
        0.15 * huff(SLY_SMILEY, "i", 0.12),
        laugh(SLY_SMILEY, "ei", 0.088, 5, 4, 2, 0),
    ))


@sound("DevilLaugh.ogg", 1.5)
def cackle():
    return reverb(phrase(
        utter(DEVIL, "muaa", 0.32, -3, 0, 6, 7),
        laugh(DEVIL, "a", 0.15, 10, 8, 6, 4, 2),
        0.75 * ha(DEVIL, "aao", 0.32, 2, 3, -1, -6),
    ), 0.6, 0.18)


def imp_cackle():
    return close_by(phrase(utter(IMP, "mie", 0.2, 0, 5, 7), laugh(IMP, "e", 0.112, 8, 7, 5, 4, 2, 0)))


@sound("DevilAngry.ogg", 1.2)
def growl():
    return close_by(phrase(
        0.7 * utter(ANGRY_DEVIL, "urr", 0.38, -2, 0, 1, 3),
        utter(ANGRY_DEVIL, "raaar", 0.78, 3, 9, 8, 4, -4),
    ))
