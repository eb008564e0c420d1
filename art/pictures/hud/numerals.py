"""The numerals of scores and level tiles. They are set closer than they are wide, so they keep their sides clear."""

from kit.catalogue import add_centred
from kit.figures.shapes import WHITE, ink
from kit.lettering import sentence
from kit.palette import CREAM, CREW, OUTLINE
from kit.svg import circle, group, linear, place

IVORY = linear((0.25, WHITE), (0.55, CREAM), (0.85, CREW.light))


def numeral(digit):
    return place(
        0,
        8,
        sentence(digit, 0, 1, 23.5, fill=OUTLINE, edge=3.4),
        sentence(digit, 0, 0, 23.5, fill=OUTLINE, edge=3.4),
        sentence(digit, 0, 0, 23.5, fill=IVORY, outline=CREAM, edge=0.6),
        scale=(0.86, 1),
    )


def colon():
    return group(circle(0, y, 1.55, CREAM, **ink(0.9)) for y in (-2.6, 3.2))


for digit in "0123456789":
    add_centred(f"{digit}.png", 19, 23, numeral, digit)
add_centred("semicolumn-text.png", 10, 15, colon)
