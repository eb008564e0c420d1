"""The open sea and the sky above it, in fair weather and at night."""

import math
from random import Random
from typing import NamedTuple

from kit.brush import crested, glow, hazed, rimmed, scatter, sunburst, taper
from kit.figures.shapes import disc, oval, sparkle
from kit.palette import BLUE, GREEN, PAPER, SEA, WOOD, Ramp, mix
from kit.svg import circle, clip, ellipse, group, linear, path, place, rect, stroke

FOAM = "#f2fffd"


class Weather(NamedTuple):
    sky: tuple
    cloud: Ramp
    water: Ramp
    foam: str


FAIR = Weather(
    ("#2f93e4", "#6cc4f5", "#bdeafa", "#fff4d6"),
    Ramp("#ffffff", "#f1f9ff", "#c4e0f7", "#9fc8ee"),
    SEA,
    FOAM,
)
DAWN = Weather(
    ("#3a6fc4", "#8fa0dc", "#ffc0a0", "#ffe9a0"),
    Ramp("#fff3d4", "#ffdcc0", "#e6a8b4", "#b690c4"),
    Ramp("#ffe0b0", "#54b0c8", "#2a78ab", "#1a4a80"),
    "#fff6e0",
)
NIGHT = Weather(
    ("#0e1236", "#1f2660", "#40408c", "#7a5aa4"),
    Ramp("#8f8ccc", "#4f4f98", "#35377a", "#262a64"),
    Ramp("#6f94d8", "#2f4f9c", "#1e3274", "#121c4a"),
    "#b8ccf4",
)


def sky(weather, width, horizon):
    top, high, low, haze = weather.sky
    return rect(0, 0, width, horizon + 1, linear((0, top), (0.45, high), (0.8, low), (1, haze)))


def sun(x, y, radius):
    return group(
        sunburst(x, y, radius * 16, "#fffbe0", 0.26),
        glow(x, y, radius * 6, "#fff6c4", 0.85),
        circle(x, y, radius, "#fffdf0"),
    )


def cloud(weather, x, y, width, seed):
    """Three ranks of billows on a flat base, whose middle is (x, y)."""
    random, ramp = Random(seed), weather.cloud

    def rank(count, span, height, *colours):
        billows = []
        for step in range(count):
            share = (step + 0.5) / count
            swell = math.sin(math.pi * share) ** 1.2 * random.uniform(0.7, 1.1)
            billows.append(disc(3.5 + swell * (6 + height * 0.36), (share - 0.5) * span, -swell * height))
        heap = "".join(billows) + oval(0, 0, span * 0.4, height)
        return crested(heap, linear(*colours, end=(0.12, 0.72)), (ramp.light, 1.3))

    ranks = (
        place(random.uniform(-8, 8), 0, rank(6, 66, 23, ramp.base, ramp.base, ramp.deep)),
        place(-9, 0, rank(7, 80, 11, ramp.light, ramp.base, ramp.deep)),
        place(12, 0, rank(8, 80, 3, ramp.base, ramp.base, ramp.dark)),
    )
    return place(x, y, group(ranks, clip_path=clip(rect(-70, -60, 140, 62, rx=2))), scale=width / 100)


def water(weather, width, horizon, bottom, seed=1):
    """Open water whose ripples grow towards the viewer."""
    ramp, depth = weather.water, bottom - horizon
    ripples = []
    for x, share, size in scatter(seed, round(width * 0.55), 0, 0, width, 1):
        y, reach = horizon + 1 + depth * share**2, (3 + 20 * share) * (0.5 + size)
        crest = [(x - reach, y), (x, y + reach * 0.1), (x, y - reach * 0.22), (x + reach, y)]
        colour = weather.foam if size < 0.45 else ramp.deep
        ripples.append(taper(crest, colour, 0, belly=0.5 + 2 * share, opacity=0.55 if size < 0.45 else 0.2))
    surface = linear((0, mix(ramp.dark, ramp.base, 0.4)), (0.18, ramp.base), (1, ramp.dark))
    return group(
        rect(0, horizon, width, depth, surface),
        rect(0, horizon, width, 7, linear((0, weather.sky[-1], 0.6), (1, weather.sky[-1], 0))),
        ripples,
    )


def glitter(x, horizon, depth, colour):
    """The path of light beneath the sun or the moon."""
    streaks = (
        ellipse(
            x + across * (14 + 46 * share), horizon + depth * share, 3 + 12 * size * share, 0.4 + share * 0.8, colour
        )
        for across, share, size in scatter(5, 70, -1, 0, 2, 1)
    )
    return group(glow(x, horizon + depth * 0.3, 80, colour, 0.5, squash=0.5), streaks, opacity=0.75)


def waves(weather, width, top, bottom, length, phase=0, near=1.0):
    """A row of curling waves with their crests at `top`. `near`, up to 1, deepens their colour."""
    ramp, random, height = weather.water, Random(phase), length * 0.24
    x, line, froth = phase - length * 2, "", []
    while x < width:
        step, crest = length * random.uniform(0.85, 1.15), top + random.uniform(0, height * 0.3)
        line += (
            f"C{x + step * 0.3:.1f} {top + height * 1.2:.1f} {x + step * 0.45:.1f} {crest - height * 0.2:.1f} "
            f"{x + step * 0.86:.1f} {crest + height * 0.1:.1f}"
            f"Q{x + step * 0.68:.1f} {crest + height * 0.7:.1f} {x + step:.1f} {top + height:.1f}"
        )
        trough = top + height * 1.6
        streak = [(x + step * 0.1, trough), (x + step * 0.4, trough), (x + step * 0.62, crest + height * 0.75)]
        froth.append(taper(streak, ramp.light, 0, belly=length * 0.035, opacity=0.6))
        froth += [circle(x + step * s, crest + height * d, length * r, weather.foam) for s, d, r in _SPRAY]
        x += step
    colours = mix(ramp.base, ramp.light, 0.35 * (1 - near)), mix(ramp.dark, ramp.deep, near * 0.6)
    outline = f"M{phase - length * 2} {top + height:.1f}{line}V{bottom + 20}H{phase - length * 2}z"
    crests = (weather.foam, length * 0.045), (mix(ramp.base, weather.foam, 0.35), length * 0.1)
    capped = crested(outline, linear((0, colours[0]), (0.7, colours[1])), *crests)
    return group(path(outline, stroke=ramp.deep, stroke_width=1.3, stroke_linejoin="round", opacity=0.7), capped, froth)


_SPRAY = ((0.92, 0.2, 0.018), (0.97, 0.5, 0.012), (0.3, 1.2, 0.012))


def _palm(height, lean):
    crown = (lean, -height)
    fronds = (
        taper([crown, (lean + dx * 0.6, -height - 7), (lean + dx, -height + dy)], GREEN.dark, 0.5, belly=3.2)
        for dx, dy in ((-13, 5), (-11, -3), (-2, -9), (9, -5), (14, 3), (8, 8))
    )
    return group(taper([(0, 0), (0, -height * 0.6), crown], WOOD.dark, 2.6, 1.4), fronds)


def island(weather):
    hills = path("M-44 0Q-30-8-22-21q5-6 10 0Q-6-12 0-14Q14-16 30 0z", GREEN.base)
    return hazed(
        weather.sky[2],
        0.36,
        rimmed(GREEN.dark, -6, 0, hills),
        ellipse(0, 0, 52, 2.6, PAPER.light),
        place(24, 0, _palm(23, 5)),
        place(33, 0, _palm(15, 8), scale=0.9),
    )


def stars(width, height):
    return [
        sparkle(x, y, 0.8 + 2.4 * size**3, "#fff6d8", opacity=0.85)
        for x, y, size in scatter(9, 70, 0, 0, width, height)
    ]


def whale(weather):
    """Spouting, with its waterline at the origin."""
    jets = (
        taper([(-8, -20), (-8, -40), (-8 + dx, -34 + abs(dx) * 0.3)], weather.foam, 0.6, 3) for dx in (-12, -5, 6, 13)
    )
    body = "M-30 2Q-32-20-8-20Q12-20 20-4Q30-4 31-14Q23-16 22-23Q31-23 34-18Q38-24 46-22Q44-15 37-14Q38 0 28 2z"
    return group(
        jets,
        rimmed(BLUE.light, 1, 1.5, path(body, linear(BLUE.dark, BLUE.deep)), opacity=0.6),
        circle(-17, -9, 2.2, "#fff"),
        circle(-17.4, -9, 1.2, BLUE.deep),
        stroke("M-29-4q8 4 15 0", BLUE.light, 0.9),
        ellipse(2, 2, 38, 2.2, weather.foam),
    )
