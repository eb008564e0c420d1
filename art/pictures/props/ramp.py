"""The fixed ramp: masonry inside a bolted iron band that follows its body exactly."""

from random import Random

from kit.carpentry import along, rivet
from kit.catalogue import picture
from kit.figures.shapes import WHITE, crescent, ink, slab, through, within
from kit.palette import IRON, OUTLINE, STEEL, STONE, mix
from kit.svg import circle, group, linear, path, place, rect, stroke

BODY = (
    (180.5, 0.5), (116, 0.5), (116, 29.5), (85, 54.5), (53.5, 70),
    (16, 80.5), (15.5, 97), (1, 98.5), (1, 142.5), (179.5, 141.5),
)
BOLT_LINE = ((8, 101.4), (19, 100.4), (19.4, 83.2), (54.8, 73.2), (86.9, 57.4), (119.4, 31.2), (119.4, 4), (178, 4))
COURSE = 15.2


def stone(x, y, width, chance):
    shape, tone = slab(x + 0.7, y + 0.7, width - 1.4, COURSE - 1.4, 2.6), mix(STONE.base, STONE.dark, chance.random())
    spots = [(x + chance.uniform(3, width - 3), y + chance.uniform(3, 12)) for _ in range(4)]
    pits = [circle(*spot, chance.uniform(0.4, 1), STONE.deep) for spot in spots]
    crack = chance.random() < 0.22 and stroke(f"M{x + width * 0.6} {y}l-2 4 2.4 2.6-1.4 3.4", STONE.deep, 0.6)
    edges = crescent(shape, -1.2, -1.6, STONE.deep, 0.45), crescent(shape, 0.8, 1, STONE.light, 0.7)
    return group(path(shape, tone), within(shape, edges, crack, group(pits, opacity=0.4)))


def masonry():
    chance = Random(3)
    for course in range(10):
        x = -chance.uniform(0, 20)
        while x < 181:
            width = chance.uniform(21, 36)
            yield stone(x, course * COURSE - 10.6, width, chance)
            x += width


@picture("slop-bg.png", 181, 143)
def ramp():
    outline, track = through(BODY), through(reversed(BODY[:8]))[:-1]
    return within(
        outline,
        rect(0, 0, 181, 143, STONE.deep),
        masonry(),
        rect(0, 0, 181, 143, linear((0.3, IRON.deep, 0), (1, IRON.deep, 0.4), end=(0.6, 1))),
        place(1, 2, stroke(track, OUTLINE, 15, opacity=0.3)),
        stroke(track, OUTLINE, 14.4),
        stroke(track, STEEL.dark, 12.6),
        stroke(track, STEEL.base, 9),
        stroke(track, WHITE, 3.8, opacity=0.7),
        [rivet(x, y, 1.3, STEEL) for x, y, _ in along(BOLT_LINE, 14.6)],
        path(outline, **ink(2.4)),
    )
