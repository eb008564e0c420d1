"""The cannon and the explosives."""

import numpy as np

from .studio.catalogue import LOUD, SOFT, sound
from .studio.props import IRON, WOOD, boom, burst, clunk, pawl, scatter, strike, thump
from .studio.signals import at, curve, fade, mix, noise, phase, reverb, sweep

RATCHET_SECONDS = 0.5
RATCHET_TEETH = 8


@sound("CanonFire.ogg", 0.6, LOUD)
def fire():
    cork = thump(620, 190, 0.13)
    barrel = strike(IRON, 147, 0.45, 0)
    return reverb(mix(boom(0.6, 1300, 62), 0.55 * cork, 0.2 * barrel), 0.5, 0.15)


@sound("tinyBombBlast.mp3", 1, LOUD)
def blast():
    splinters = scatter(WOOD, 16, 0.65, (450, 1400), 0.07)
    return reverb(mix(boom(1, 2400, 48), at(0.08, 0.5 * boom(0.9, 900, 40)), at(0.17, 0.2 * splinters)), 0.8, 0.2)


@sound("Shotgun_Blast.mp3", 0.8, LOUD)
def bang():
    crack = np.tanh(4 * burst(0.16, 700, 7000))
    return reverb(mix(0.8 * crack, boom(0.5, 4200, 80), at(0.14, 0.16 * boom(0.6, 1800, 70))), 0.9, 0.28)


@sound("CannonChangeSound.mp3", 0.8)
def change():
    seconds = 0.5
    turning = phase(curve(seconds, 70, 135, 175, 150))
    gears = sum(np.sin(n * turning) / n for n in range(1, 20)) + noise(seconds)
    whirr = fade(sweep(gears, [500, 1000, 1200], octaves=1.3), 0.05, 0.08)
    teeth = [at(seconds * share**0.8, 0.4 * pawl(620 + 380 * share)) for share in np.arange(11) / 11]
    return reverb(mix(0.5 * clunk(300), 0.25 * whirr, *teeth, at(seconds + 0.03, clunk(185))), 0.3, 0.15)


@sound("CannonMoveSound.mp3", RATCHET_SECONDS, SOFT - 2, loops=True)
def move():
    pace = RATCHET_SECONDS / RATCHET_TEETH
    teeth = [at(n * pace, 0.65 * pawl(560) if n % 2 else pawl(690)) for n in range(RATCHET_TEETH)]
    wheels = [at(n * pace, 0.25 * strike(WOOD, 165, 0.14)) for n in range(RATCHET_TEETH)]
    return at(0.005, reverb(mix(*teeth, *wheels), 0.2, 0.15))


@sound("CannonReleaseSound.mp3", 0.25, SOFT + 1)
def release():
    return mix(0.55 * pawl(880), at(0.045, clunk(220)))
