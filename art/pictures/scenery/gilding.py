"""Thick golden letters, for the logo, the signs and the slot machine."""

from kit.brush import rimmed
from kit.lettering import title
from kit.palette import OUTLINE
from kit.svg import group, linear, place

GOLD = linear((0.1, "#fff6b8"), (0.45, "#ffdb3f"), (0.85, "#ffa322"))
FROST = linear((0.3, "#ffffff"), (0.85, "#bfe6ff"))


def gilded(write, depth, face=GOLD, side="#b8520f"):
    """`write(fill=, outline=, edge=)` draws the letters flat, as `title` does; they come out `depth` thick."""

    def layers(colour, edge):
        drops = (depth * step / 6 for step in range(7))
        return [place(drop * 0.25, drop * 0.8, write(fill=colour, outline=colour, edge=edge)) for drop in drops]

    front = write(fill=face, outline=face, edge=depth * 0.1)
    return group(
        layers(OUTLINE, depth),
        layers(side, depth * 0.1),
        rimmed("#fff", 0.16 * depth, 0.24 * depth, rimmed(side, -0.15 * depth, -0.3 * depth, front, opacity=0.35)),
    )


def gilded_title(words, x, y, size, anchor="middle", **metal):
    return gilded(lambda **style: title(words, x, y, size, anchor=anchor, **style), size * 0.11, **metal)
