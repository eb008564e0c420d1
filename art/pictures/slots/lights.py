"""The two bars of chasing bulbs."""

from kit.brush import glow, sunburst
from kit.catalogue import add
from kit.figures.shapes import ink, slab, solid, star, within
from kit.palette import BRASS, CREW, VIOLET
from kit.svg import circle, group, linear, lit, path, place, radial

from ..scenery.gilding import gilded_title
from .cabinet import BERRY

HEADER = (394, 53)
FOOTER = (384, 33)
CHASE_FRAMES = 5


def _bulb(x, y, radius, burning):
    glass = (
        radial("#fff", "#fffbd0", CREW.base)
        if burning
        else radial("#d9a05c", "#8a4a22", centre=(0.35, 0.3), radius=0.7)
    )
    return group(
        circle(x, y, radius * 1.28, lit(BRASS), **ink(0.6)),
        burning and glow(x, y, radius * 3, "#ffe680", 1),
        circle(x, y, radius, glass),
        circle(x - radius * 0.32, y - radius * 0.36, radius * 0.26, "#fff", opacity=0.75),
    )


def _bar(width, height):
    outer, inner = slab(1, 1, width - 2, height - 2, 14), slab(3.6, 3.6, width - 7.2, height - 7.2, 11.5)
    return solid(outer, lit(BRASS), depth=0.6) + path(inner, linear(BERRY.base, BERRY.dark), **ink(0.7))


def _header(frame):
    width, height = HEADER
    row = [24 + step * (width - 48) / 18 for step in range(19)]
    # Clockwise, and a whole number of chases long, so that the run of light has no seam.
    bulbs = [
        *((x, 8.6) for x in row),
        (width - 10, height / 2),
        *((x, height - 8.6) for x in row[::-1]),
        (10, height / 2),
    ]
    sign = slab(19, 14, width - 38, height - 28, 8)
    stars = ((side * reach, size) for side in (-1, 1) for reach, size in ((104, 9), (128, 7), (148, 5.4), (164, 4)))
    return group(
        _bar(width, height),
        path(sign, linear(VIOLET.deep, VIOLET.dark), **ink(1, BRASS.base)),
        within(sign, sunburst(width / 2, height / 2, 220, VIOLET.light, 0.45, count=26)),
        [
            place(width / 2 + dx, height / 2 + 0.5, path(star(5, size, size * 0.48), lit(BRASS), **ink(0.7)))
            for dx, size in stars
        ],
        [_bulb(x, y, 3, index % CHASE_FRAMES == frame) for index, (x, y) in enumerate(bulbs)],
        gilded_title("Daily Prize", width / 2, 34.5, 29),
    )


def _footer(frame):
    width, height = FOOTER
    places = [20 + step * (width - 40) / 14 for step in range(15)]
    studs = (
        place((left + right) / 2, height / 2, path(star(4, 3.6, 1.3), BRASS.light))
        for left, right in zip(places, places[1:])
    )
    return group(
        _bar(width, height), studs, [_bulb(x, height / 2, 5.4, index % 2 == frame) for index, x in enumerate(places)]
    )


for number in range(CHASE_FRAMES):
    add(f"header-lights-{number + 1}.png", *HEADER, _header, number)
add("bottom-lights.png", *FOOTER, _footer, 0)
add("bottom-lights-1.png", *FOOTER, _footer, 1)
