"""The cargo, each piece 32 square, from the flimsiest to the heaviest."""

from random import Random

from ..carpentry import rivet
from ..lettering import sentence
from ..palette import BRICK, CREW, IRON, OUTLINE, PAPER, ROPE, STEEL, WOOD, Ramp, mix
from ..svg import circle, group, linear, lit, path, place, rect, stroke
from .shapes import WHITE, around, cord, crescent, drum, filling, ink, slab, solid, within
from .timber import grain

BOX = filling(32, 32)
DYNAMITE = Ramp("#f08a5c", "#cc4a2c", "#9a2f1e", "#5c1a12")
MORTAR = "#dcc6a4"


def paper_box():
    flutes = [stroke(f"M{x}-16V16", PAPER.dark, 0.5, opacity=0.22) for x in range(-14, 16, 2)]
    twine = "M-3-16V16M-16 3H16"
    bow = "M-3 3C-10-5-12 3-3 3C3-5 7 2-3 3M-3 3Q-5 7-8.6 8.6M-3 3Q0 6 1 9.6"
    this_way_up = "".join(f"M{x}-7.4v-4.6m-1.3 1.4 1.3-1.4 1.3 1.4" for x in (-12.4, -8.4)) + "M-13.4-6h6"
    dog_ear = path("M9.6 16 16 9.6Q12.6 11 10.6 10.2Q11 13 9.6 16Z", PAPER.light, **ink(0.45, PAPER.deep))
    return solid(
        BOX,
        linear(PAPER.light, PAPER.base, mix(PAPER.base, PAPER.dark, 0.6), end=(0.6, 1)),
        flutes,
        place(7, -7.4, _stamp(), rotate=8),
        stroke(this_way_up, PAPER.deep, 0.75),
        stroke("M4 7.6h7M4 10h4", PAPER.deep, 0.7, opacity=0.8),
        dog_ear,
        [(stroke(line, ROPE.deep, 1.5), stroke(line, ROPE.base, 0.75)) for line in (twine, bow)],
        circle(-3, 3, 1.1, ROPE.base, **ink(0.45, ROPE.deep)),
        shade=PAPER.deep,
    )


def _stamp():
    anchor = "M0-2V3.2M-1.6-.7h3.2M-2.8 1Q-2.2 3.2 0 3.2T2.8 1"
    return group(
        rect(-4.6, -5, 9.2, 10, WHITE, stroke=PAPER.dark, stroke_width=0.6, stroke_dasharray="0.8 0.6"),
        rect(-3.7, -4.1, 7.4, 8.2, "#bfe0e6"),
        place(0, 0, stroke(anchor, "#2f6f8f", 0.8), circle(0, -2.8, 0.8, **ink(0.6, "#2f6f8f")), scale=0.88),
    )


def _batten(length, width, seed):
    shape = slab(-width / 2, -length / 2, width, length, 0.3)
    fill = linear(WOOD.light, mix(WOOD.light, WOOD.base, 0.7), end=(0.4, 1))
    return solid(shape, fill, grain(-width / 2, -length / 2, width, length, WOOD, seed), depth=0.4, shine=0.3, line=0.6)


def wood_box():
    well = slab(-10.4, -10.4, 20.8, 20.8, 0.1)
    return solid(
        BOX,
        linear(WOOD.base, WOOD.dark),
        grain(-11, -11, 22, 22, WOOD),
        stroke("M-5.2-11v22M0-11v22M5.2-11v22", WOOD.deep, 0.7),
        within(well, crescent(well, 1.6, 2, OUTLINE, 0.4)),
        place(0.9, 1.3, rect(-2.8, -18, 5.6, 36, OUTLINE, opacity=0.35), rotate=45),
        place(0, 0, _batten(36, 5.4, 1), rotate=45),
        [place(x, 0, _batten(32, 5.4, x)) for x in (-13, 13)],
        [place(0, y, _batten(32, 5.4, y + 1), rotate=90) for y in (-13, 13)],
        [rivet(x, y, 0.85, IRON) for x in (-12.4, 12.4) for y in (-12.6, 12.6)],
        depth=0.7,
        shine=0.3,
    )


def _brick(x, y, tone):
    colour = mix(BRICK.light, BRICK.dark, tone)
    shape = slab(x, y, 14.2, 6.5, 1)
    chance = Random(tone)
    pores = [circle(x + chance.uniform(2, 12), y + chance.uniform(2, 5), 0.38, BRICK.dark) for _ in range(3)]
    edges = crescent(shape, -0.7, -0.9, BRICK.deep, 0.5), crescent(shape, 0.5, 0.7, "#ffd2b0", 0.5)
    return group(path(shape, linear(colour, mix(colour, BRICK.dark, 0.3))), within(shape, edges), pores)


def brick_box():
    tones = iter((0.1, 0.4, 0.55, 0.2, 0.7, 0.35, 0.75, 0.3, 0.85, 0.55))
    courses = ((-14.8, 0.6), (-22.5, -7.1, 8.3)) * 2
    bricks = [_brick(x, -14.8 + row * 7.7, next(tones)) for row, starts in enumerate(courses) for x in starts]
    crack = stroke("M2-7 .8-5 2.2-3.6 1.4-2", BRICK.deep, 0.45)
    return solid(BOX, linear(MORTAR, mix(MORTAR, BRICK.deep, 0.35), end=(0.6, 1)), bricks, crack, depth=0.8, shine=0.25)


def sheen():
    """Two slanting reflections on a polished face."""
    return place(0, 0, rect(-7, -32, 5, 64, WHITE), rect(0, -32, 1.6, 64, WHITE), rotate=40, opacity=0.28)


def metal_box():
    well = slab(-9.4, -9.4, 18.8, 18.8, 1.4)
    tread = stroke("M-1.7.5h3.8", STEEL.deep, 1.5), stroke("M-1.9 0h3.8", STEEL.light, 1.2)
    treads = [place(x * 5.6, y * 5.6, tread, rotate=45 - 90 * ((x + y) % 2)) for x in (-1, 0, 1) for y in (-1, 0, 1)]
    return solid(
        BOX,
        lit(STEEL),
        path(well, linear(STEEL.dark, STEEL.base, end=(0.7, 1)), **ink(0.7, STEEL.deep)),
        within(well, treads, crescent(well, 1.1, 1.3, IRON.deep, 0.4)),
        sheen(),
        [rivet(x, y, 1.25, STEEL) for x in (-12.2, 0, 12.2) for y in (-12.2, 0, 12.2) if x or y],
        shade=IRON.deep,
        depth=0.9,
        shine=0.8,
    )


def tnt():
    sticks = [drum(-15.4 + i * 7.7, -16, 7.7, 32, DYNAMITE, 2, line=0.6) for i in range(4)]
    straps = around(2, path("M-16-12.4h32v2.2h-32Z", IRON.dark, **ink(0.5)), stroke("M-16-11.8h32", IRON.light, 0.4))
    label = path("M-16-6.6h32V6.6h-32Z", linear(CREW.light, CREW.base, CREW.dark), **ink(0.7))
    return solid(
        BOX,
        DYNAMITE.deep,
        sticks,
        straps,
        cord("M0-7Q-1-11 2.6-12.4T7-13.4", ROPE.light, 0.9, 0.45),
        label,
        sentence("TNT", 0, 4.5, 12.6, fill=OUTLINE, edge=0.9, letter_spacing=1.1),
        depth=0.8,
        shine=0.3,
    )
