"""What the ball runs into."""

import numpy as np

from .studio.catalogue import SOFT, sound
from .studio.notation import hertz
from .studio.props import BRONZE, GLASS, WOOD, burst, scatter, strike, thump
from .studio.signals import at, curve, decay, fade, lowpass, mix, noise, phase, reverb, sweep, wander, wobble


@sound("ballhit.ogg", 0.15, SOFT - 1)
def knock():
    return lowpass(mix(strike(WOOD, 290, 0.16, 0.5), 0.45 * thump(230, 125, 0.13)), 2800)


@sound("Bell.wav", 0.7)
def bell():
    return strike(BRONZE, hertz("A5"), 1.3, 0.3)


@sound("Bouncy Wall.wav", 0.3)
def boing():
    seconds = 0.3
    quiver = 1 + 0.17 * wobble(seconds, 24) * curve(seconds, 1, 0.8, 0.4)
    angle = phase(curve(seconds, 150, 255, 310, 345) * quiver)
    twang = sweep(sum(np.sin(n * angle) / n for n in range(1, 14)), [450, 1200, 1700, 1400], octaves=0.8)
    spring = (0.7 * np.sin(angle) + twang) * decay(seconds, attack=0.004) ** 0.3
    return mix(spring, 0.6 * thump(260, 110, 0.07))


@sound("Spongy.mp3", 0.3, SOFT + 1)
def squash():
    seconds = 0.28
    squelch = sweep(noise(seconds), [1500, 600, 420, 900], octaves=0.6) * (1 + 0.7 * wander(seconds, 90))
    give = np.sin(phase(curve(seconds, 290, 150, 135, 210))) * decay(seconds, attack=0.01) ** 0.6
    return mix(give, 0.45 * fade(squelch, 0.012, 0.26))


@sound("Glass Break.wav", 0.8)
def shatter():
    crack = mix(burst(0.25, 1800, 9000), 0.7 * scatter(GLASS, 14, 0.03, (1300, 4200), 0.3), 0.4 * thump(500, 240, 0.06))
    shards = scatter(GLASS, 44, 0.6, (2200, 6200), 0.16)
    return reverb(mix(crack, at(0.04, 0.6 * shards)), 0.4, 0.18)
