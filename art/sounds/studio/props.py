"""Things that are struck, rattled and blown up. Each peaks at 1."""

import numpy as np
from numpy.random import uniform

from .signals import at, curve, decay, fade, mix, noise, phase, sweep, unit, wander, wobble

# The modes of a material: frequency and ringing time as shares of the main mode's, and strength.
WOOD = [(1, 1, 1), (1.58, 0.7, 0.6), (2.42, 0.55, 0.5), (3.9, 0.35, 0.3), (5.7, 0.25, 0.15)]
IRON = [(1, 1, 1), (1.47, 0.9, 0.7), (2.09, 0.7, 0.6), (2.76, 0.6, 0.5), (3.73, 0.4, 0.3), (5.4, 0.3, 0.2)]
GLASS = [(1, 1, 1), (1.71, 0.7, 0.5), (2.32, 0.5, 0.4)]
CHIME = [(1, 1, 1), (1.003, 0.9, 0.4), (2, 0.6, 0.35), (3, 0.4, 0.12), (4.07, 0.25, 0.15), (5.4, 0.12, 0.1)]
BRONZE = [
    (0.5, 1.2, 0.25), (1, 1, 1), (1.005, 1, 0.4), (1.25, 0.7, 0.35), (1.5, 0.6, 0.25), (2, 0.7, 0.8),
    (2.009, 0.6, 0.35), (2.67, 0.4, 0.3), (3.01, 0.35, 0.4), (4.14, 0.22, 0.25), (5.43, 0.12, 0.15),
]
HIGHEST_MODE = 14000


def burst(seconds, low, high):
    return unit(noise(seconds, low, high) * decay(seconds))


def strike(material, hertz, seconds, hardness=0.4):
    """The modes of a material ringing, after a scuff of contact noise as strong as `hardness`."""
    modes = [
        strength * wobble(seconds * time, hertz * ratio) * decay(seconds * time)
        for ratio, time, strength in material
        if hertz * ratio < HIGHEST_MODE
    ]
    return unit(mix(unit(mix(*modes)), hardness * burst(0.02, hertz, min(8 * hertz, 10000))))


def thump(high, low, seconds):
    """A drum-like drop in pitch, overdriven so that small speakers carry it."""
    pitch = low + (high - low) * decay(seconds, attack=1e-5) ** 2
    return unit(np.tanh(2.5 * np.sin(phase(pitch)) * decay(seconds, attack=0.002)))


def clunk(hertz):
    """Iron falling home in a wooden carriage."""
    body = mix(strike(WOOD, hertz, 0.2), 0.5 * thump(hertz, hertz / 2, 0.16))
    return unit(mix(body, 0.45 * strike(IRON, 3.3 * hertz, 0.22)))


def pawl(hertz):
    """One tooth of a ratchet."""
    hertz *= uniform(0.97, 1.03)
    return unit(mix(strike(WOOD, hertz, 0.06, 0.6), 0.35 * strike(IRON, 2.6 * hertz, 0.05)))


def scatter(material, count, seconds, pitches, ring):
    """Many small pieces landing at random, fewer and fainter as time goes on."""

    def piece(share):
        hit = strike(material, uniform(*pitches), ring * uniform(0.5, 1.2))
        return at(share * seconds, uniform(0.4, 1) * (1 - 0.85 * share) * hit)

    return unit(mix(*map(piece, uniform(0, 1, count) ** 1.5)))


def chain(seconds):
    return scatter(IRON, round(60 * seconds), seconds, (1500, 3000), 0.09)


def swish(seconds, *centres):
    return fade(sweep(noise(seconds), centres), 0.25 * seconds, 0.65 * seconds)


def creak(seconds, low, high):
    """Timber under strain: it sticks and slips, between `low` and `high` times a second."""
    turns = phase(curve(seconds, low, high, (low + high) / 2) * (1 + 0.1 * wander(seconds, 25))) // (2 * np.pi)
    slips = np.convolve(np.diff(turns, prepend=0), strike(WOOD, 430, 0.04))
    return unit(fade(slips, 0.3 * seconds, 0.4 * seconds))


def boom(seconds, brightest, depth):
    """Gunpowder: a thump down to `depth` hertz under a roar that darkens from `brightest`."""
    roar = sweep(noise(seconds), [brightest, brightest / 4, brightest / 7, brightest / 9], octaves=1.7)
    roar *= decay(seconds, attack=0.002) ** 0.6 * (1 + 0.35 * wander(seconds, 35))
    return unit(np.tanh(mix(1.8 * unit(roar), 0.9 * thump(3.5 * depth, depth, 0.7 * seconds))))
