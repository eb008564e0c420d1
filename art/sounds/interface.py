"""Buttons, boards and stars."""

from .studio.catalogue import SOFT, sound
from .studio.notation import hertz
from .studio.props import CHIME, WOOD, chain, creak, scatter, strike, swish, thump
from .studio.signals import at, mix, reverb


@sound("buttonClick.ogg", 0.1, SOFT)
def click():
    return mix(strike(WOOD, hertz("A5"), 0.07), at(0.022, strike(WOOD, hertz("D5"), 0.11, 0.2)))


def plank(pitch):
    return mix(strike(WOOD, pitch, 0.26, 0.6), 0.6 * strike(WOOD, 2.2 * pitch, 0.14), 0.5 * thump(pitch, 90, 0.18))


@sound("FallingWooden.ogg", 0.8)
def falling_board():
    drop = mix(0.45 * chain(0.36), 0.25 * swish(0.36, 1500, 900, 450))
    landing = mix(plank(175), at(0.17, 0.45 * plank(190)), at(0.27, 0.2 * plank(205)), 0.35 * chain(0.35))
    return reverb(mix(drop, at(0.3, landing), at(0.45, 0.12 * creak(0.3, 45, 80))), 0.35, 0.15)


@sound("slidermove.ogg", 0.7, SOFT + 1)
def slide():
    return reverb(mix(swish(0.6, 500, 1600, 1100, 600), 0.45 * chain(0.55)), 0.3, 0.15)


@sound("starSound.ogg", 0.4)
def star():
    ding = mix(0.6 * strike(CHIME, hertz("A5"), 0.4, 0.1), at(0.05, strike(CHIME, hertz("D6"), 0.75, 0.1)))
    glitter = scatter(CHIME, 7, 0.2, (5000, 7500), 0.12)
    return reverb(mix(ding, at(0.05, 0.12 * glitter)), 0.5, 0.2)
