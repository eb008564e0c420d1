"""The blast: the same billows in every frame, swelling, cooling from the outside in and then wearing away."""

from random import Random
from typing import NamedTuple

from kit.catalogue import add_centred
from kit.figures.shapes import WHITE, ink, lumpy, polar, sparkle, through, within
from kit.palette import CREW, ORANGE, mix
from kit.svg import circle, define, group, path, place, radial, rect

SIZE = 188
REACH = 91  # nothing is drawn further from the centre
HEAT_SCALE = ("#b9b2c4", "#837a93", "#4c4058", "#8f3434", "#e2561f", "#ff9526", "#ffd23c", "#fff6ad", WHITE)

# How far out the ring lies and how large its billows are, as shares of the radius; their number; their extra heat.
RINGS = ((0.7, 0.3, 12, 0), (0.42, 0.31, 7, 0.16), (0.1, 0.3, 3, 0.32))


class Stage(NamedTuple):
    radius: float
    heat: float  # of the outer ring: 1 is white hot, 0 is pale smoke
    wear: float = 0  # how much of the smoke is gone
    rays: float = 0  # the length of the starburst
    sparks: float = 0  # how far they have flown
    opacity: float = 1


STAGES = (
    Stage(0, 1, rays=19),
    Stage(0, 0.9, rays=38),
    Stage(45, 0.73, rays=64, sparks=58),
    Stage(64, 0.66, rays=82, sparks=78),
    Stage(82, 0.55, sparks=86),
    Stage(87, 0.36, sparks=87),
    Stage(89, 0.17, wear=0.13, sparks=88),
    Stage(90, 0.12, wear=0.33, sparks=89),
    Stage(90, 0.08, wear=0.56, opacity=0.9),
    Stage(90, 0.04, wear=0.74, opacity=0.7),
    Stage(90, 0, wear=0.87, opacity=0.4),
)


def glowing(heat):
    position = min(max(heat, 0), 0.999) * (len(HEAT_SCALE) - 1)
    return mix(HEAT_SCALE[int(position)], HEAT_SCALE[int(position) + 1], position % 1)


def billow(radius, turn, heat, wear, chance):
    """Fire is lit from the heart of the blast, cold smoke from the upper left. Smoke wears away from within."""
    shape, middle, core = (lumpy(radius * share, 7, chance) for share in (1, 0.84, 0.55))
    burning = heat > 0.2
    light, step = (turn + 180, 0.085) if burning else (230, -0.075)
    edge = glowing(max(heat - 0.12, 0.25) if burning else heat + 0.08)
    tones = [
        place(*polar(radius * shift, light), path(layer, glowing(heat + step * index)))
        for index, (layer, shift) in enumerate(((middle, 0.22), (core, 0.46)), 1)
    ]
    inward = polar(radius * 2.15 * (1 - wear), turn + 180 + chance.uniform(-60, 60))
    bite = place(*inward, path(lumpy(radius * 1.15, 6, chance), "#000"))
    mask = define("mask", rect(-99, -99, 198, 198, WHITE), bite) if wear else None
    return group(path(shape, glowing(heat), **ink(1.1, edge)), within(shape, tones), mask=mask)


def billows(stage):
    for ring, (distance, size, count, warmth) in enumerate(RINGS):
        for index in range(count):
            chance = Random(ring * 100 + index)
            turn = (index * 5 % count + chance.uniform(-0.25, 0.25)) * 360 / count + ring * 20
            wear = stage.wear * (1 + ring * 0.7) * chance.uniform(0.92, 1.06)
            radius = stage.radius * size * chance.uniform(0.8, 1.12) * (1 - wear * (0.3 + ring * 0.3))
            out = stage.radius * (distance * chance.uniform(0.9, 1.02) + wear * 0.1)
            if wear < 0.96:
                heat = stage.heat + warmth * (1 - stage.wear * 1.6) + chance.uniform(-0.035, 0.035)
                yield place(*polar(out, turn), billow(radius, turn, heat, 0 if ring else wear, chance))


def starburst(length):
    chance = Random(4)
    reaches = [chance.uniform(0.44, 0.54) if index % 2 else chance.uniform(0.74, 1) for index in range(22)]
    shape = through(polar(length * reach, index * 360 / 22) for index, reach in enumerate(reaches))
    layers = (ORANGE.base, 1), (CREW.base, 0.88), (WHITE, 0.7)
    return [place(0, 0, path(shape, colour), scale=share) for colour, share in layers]


def sparks(stage):
    chance = Random(9)
    for index in range(18):
        turn, out = index * 20 + chance.uniform(-8, 8), stage.sparks * chance.uniform(0.72, 1)
        size, tail = chance.uniform(1.2, 2.3), max(stage.heat - 0.2, 0.03) * 34
        drop = f"M{out} {-size}a{size} {size} 0 0 1 0 {2 * size}L{out - tail} 0Z"
        streak = path(drop, CREW.light, **ink(0.7, ORANGE.base))
        yield place(0, 0, streak if index % 3 else sparkle(out - 3, 0, size * 2.3, CREW.light), rotate=turn)


def shock_wave(radius):
    return circle(0, 0, radius, radial((0.8, WHITE, 0), (0.97, WHITE, 0.6), (1, WHITE, 0)))


def blast(stage):
    halo = radial((0.4, CREW.light, 0.9), (0.75, ORANGE.base, 0.3), (1, ORANGE.base, 0))
    return group(
        stage.heat > 0.3 and circle(0, 0, min(max(stage.rays, stage.radius) * 1.35, REACH), halo, opacity=stage.heat),
        30 < stage.radius < 70 and shock_wave(stage.radius * 1.38),
        stage.rays and starburst(stage.rays),
        stage.radius and billows(stage),
        stage.sparks and sparks(stage),
        opacity=stage.opacity,
    )


for frame, stage in enumerate(STAGES, 1):
    add_centred(f"blast-{frame}.png", SIZE, SIZE, blast, stage)
