"""The numerals of scores and level tiles. They are set closer than they are wide, so they keep their sides clear."""

from kit.catalogue import add_centred
from kit.figures.shapes import WHITE, ink, slab
from kit.lettering import sentence
from kit.palette import CREAM, CREW, OUTLINE
from kit.svg import circle, group, linear, path, place

IVORY = linear((0.25, WHITE), (0.55, CREAM), (0.85, CREW.light))


def glyph(digit, colour, spread):
    """The face's zero has a dot in it that reads as an eight when small, so ours is drawn by hand."""
    if digit == "0":
        return path(slab(-4.1, -15.7, 8.2, 14.5, 4.1), **ink(2.9 + spread, colour))
    return sentence(digit, 1, 0, 23.5, fill=colour, outline=colour, edge=spread)


def numeral(digit):
    edge = glyph(digit, OUTLINE, 3.4)
    return place(0, 8, place(0, 1, edge), edge, glyph(digit, IVORY, 0.6), scale=(0.86, 1))


def colon():
    """Sits left of the middle: the game sets it 10 px after the digit before it and 7 px before the one after."""
    return group(circle(-1.5, y, 1.55, CREAM, **ink(0.9)) for y in (-2.6, 3.2))


for digit in "0123456789":
    add_centred(f"{digit}.png", 19, 23, numeral, digit)
add_centred("semicolumn-text.png", 10, 15, colon)
