"""Planks and plates, 16 wide and upright, in the looks of the three modes."""

from random import Random

from kit.carpentry import rivet
from kit.catalogue import add_centred
from kit.figures.shapes import WHITE, around, bolt, bolted, cord, drum, filling, ink, lumpy, slab, solid, sparkle
from kit.figures.timber import grain, knot
from kit.palette import BOUNCY, BRASS, CREAM, IRON, SNOW, STEEL, WOOD, Ramp
from kit.svg import group, linear, path, place, stroke

WIDTH, SHORT, LONG = 16, 64, 128
DRIFTWOOD = Ramp("#d9bd94", "#ab8a62", "#7c5f42", "#463222")
WROUGHT_IRON = Ramp("#cfe6d8", "#86aa9f", "#4e716f", "#22383c")
FROSTED_STEEL = Ramp("#b9e2f7", "#5f9fcf", "#3a6ea5", "#1f3f6b")
RUST = "#c06a32"


def between_bolts(length):
    return range(16 - length // 2, length // 2, 16)


def plank(ramp, *markings):
    nails = [rivet(x, y, 0.95, IRON) for x in (-3.4, 3.4) for y in (-58, 58)]
    fill = linear(ramp.light, ramp.base, ramp.base, end=(1, 0))
    figure = grain(-8, -64, 16, 128, ramp, seed=4, spacing=1.4), knot(2, -24, 1.9, ramp), knot(-2.6, 31, 1.4, ramp)
    return solid(filling(WIDTH, LONG), fill, figure, markings, nails, shade=ramp.deep, shine=0.35)


def weathered_plank():
    splits = "M-1-64 0-49 1-64ZM-.4 64 .8 45 1.8 64ZM-4-8Q-5.2 4-3.8 16Q-3.6 4-4-8Z"
    chips = "M8-42 4.6-40 8-38.6ZM-8 44-5 46-8 47Z"
    return plank(DRIFTWOOD, path(splits + chips, DRIFTWOOD.deep))


def studded(length, ramp, ornament, stains=None, bolts=STEEL):
    return bolted(WIDTH, length, ramp, stains, [place(0, y, ornament) for y in between_bolts(length)], bolts=bolts)


def blot(chance, colour, opacity):
    return path(lumpy(chance.uniform(2, 4), 6, chance), colour, opacity=opacity)


def steel_plate(length):
    return studded(length, STEEL, stroke("M-2.6 1l5.2-2", STEEL.light, 0.9, opacity=0.7))


def iron_plate(length):
    """Strapped at both ends, with a rib between. The long plate is also squeezed to a 20 by 10 shelf, where a row of
    bolts would run together into a spring: between the straps it is the same all along, so the straps still show."""
    chance = Random(length)
    end = length / 2
    rust = [place(chance.uniform(-4, 4), y, blot(chance, RUST, 0.2), scale=(1.3, 2.6)) for y in (-end / 2, end / 3)]
    rib = f"M0 {10 - end}V{end - 10}"
    well = slab(-4.6, 9 - end, 9.2, length - 18, 2)
    strap = linear(WROUGHT_IRON.base, WROUGHT_IRON.dark, WROUGHT_IRON.deep)
    straps = [
        group(
            path(slab(-8, top, 16, 8, 0.6), strap, **ink(0.5, WROUGHT_IRON.deep)),
            [bolt(x, top + 4, 2.1, BRASS) for x in (-3.9, 3.9)],
        )
        for top in (-end, end - 8)
    ]
    return solid(
        filling(WIDTH, length),
        linear(WROUGHT_IRON.light, WROUGHT_IRON.base, WROUGHT_IRON.dark, end=(1, 0)),
        path(well, linear(WROUGHT_IRON.dark, WROUGHT_IRON.base, end=(1, 0)), **ink(0.5, WROUGHT_IRON.deep)),
        rust,
        cord(rib, WROUGHT_IRON.dark, 1.5, 0.45),
        stroke(rib, WROUGHT_IRON.light, 0.5, opacity=0.8, transform="translate(-0.4 0)"),
        straps,
        shade=WROUGHT_IRON.deep,
        depth=0.8,
    )


def frosted_plate(length):
    chance = Random(length)
    rime = [place(x, y, blot(chance, SNOW.base, 0.9), scale=(0.8, 1.4)) for x in (-7.4, 7.4) for y in range(-63, 64, 7)]
    snowflake = around(6, stroke("M0 0V3.3M-1 2.7 0 1.8 1 2.7", WHITE, 0.5))
    return studded(length, FROSTED_STEEL, snowflake, rime)


def bouncy_wall():
    """Two rubber pads with a spring between them."""
    zigzag = "M0-27" + "".join(f"L{3 if turn % 2 else -3} {turn * 4.5 - 24.75}" for turn in range(12)) + "L0 27"
    pads = [drum(x, -29, 5, 58, BOUNCY, 2.4) for x in (-7.5, 2.5)]
    caps = [(drum(-7.5, y, 15, 5.6, BRASS), rivet(0, y + 2.8, 1.1, STEEL)) for y in (-31.5, 25.9)]
    return group(
        path(slab(-5, -28, 10, 56), BOUNCY.deep),
        pads,
        cord(zigzag, CREAM, 1.4, 0.6),
        caps,
        sparkle(-5, -19, 2.6),
    )


add_centred("wooden-plate.png", WIDTH, LONG, plank, WOOD)
add_centred("wooden-plate-halloween.png", WIDTH, LONG, weathered_plank)
add_centred("bouncy-wall.png", WIDTH, SHORT, bouncy_wall)
for season, plate in (("", steel_plate), ("-halloween", iron_plate), ("-christmas", frosted_plate)):
    add_centred(f"metal-plate{season}.png", WIDTH, LONG, plate, LONG)
    add_centred(f"metal-plate-2{season}.png", WIDTH, SHORT, plate, SHORT)
