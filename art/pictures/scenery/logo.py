"""The game's name in hand-drawn letters, with one of the crew for its o."""

from kit.brush import shadowed, taper
from kit.catalogue import picture
from kit.figures import crew_ball, devil
from kit.figures.shapes import ink, oval, sparkle
from kit.palette import BLUE, OUTLINE
from kit.svg import circle, group, linear, path, place, stroke

from ..interface.parts.rigging import ships_wheel
from .gilding import gilded
from .seascape import FOAM

NAVY = "#12305e"
PEN = 8.6
# The middle line of each letter, standing on its origin.
STROKES = {
    "Q": oval(0, -21, 14.5, 18.5) + "M1-11Q6 2 14 7Q20 10 26 8",
    "u": "M-7.5-24v13q0 8 7.5 8t7.5-8v-13",
    "b": "M-8-39V-3" + oval(0.8, -12.5, 8.6, 9.5),
    "l": "M0-39V-9q0 6 4 6",
    "e": "M-8-13.5q9 1.5 16-1.5Q7-25-1-25Q-9.5-24-9.5-14T0-3q4 0 7-2",
}


def _letter(letter, x, y, tilt, scale=1):
    def write(fill, outline, edge):
        return stroke(STROKES[letter], outline, PEN + edge)

    return place(x, y, gilded(write, 3.6), rotate=tilt, scale=scale)


def _name():
    """From right to left, so that each letter laps over the next."""
    ball = circle(0.4, 1.2, 12.9, OUTLINE), circle(0, 0, 12.8, OUTLINE), crew_ball("grin", look=(0.8, -0.6))
    return group(
        _letter("e", 186.5, 80, 6),
        _letter("l", 166.5, 79, -4),
        _letter("b", 146, 79, -1),
        _letter("b", 119, 75, -2),
        _letter("u", 60, 77, -4),
        _letter("Q", 27.5, 78, -6, scale=1.08),
        place(89.5, 61, ball, scale=1.36, rotate=-8),
    )


def _swell():
    """A bow wave that breaks to both sides."""
    half = "M0 49Q22 50 34 44Q48 49 60 42Q70 45 80 41Q92 40 95 30Q88 35 82 31Q86 27 84 20L0 8"
    froth = "M0 45.5Q22 46.5 33 40.5Q48 45.5 59 38.5Q70 41.5 79 38Q86 38 90 35"
    wave = (
        path(half, linear(BLUE.deep, BLUE.dark, BLUE.base, BLUE.light)),
        stroke(froth, FOAM, 2.6),
        taper([(4, 36), (18, 39), (30, 33)], BLUE.light, 0, belly=2),
        taper([(38, 35), (48, 38), (58, 32)], BLUE.light, 0, belly=1.6),
    )
    return group(
        place(0, 0, layer, scale=(flip, 1)) for layer in (path(half, **ink(2.6, NAVY)), wave) for flip in (1, -1)
    )


def _perched_devil():
    """Mirrored, so that its tail stays inside the picture."""
    return place(0, 0, devil("grin", tail=True, look=(0.9, 0.7)), scale=(-0.98, 0.98))


def logo():
    """207 by 110, from the origin."""
    emblem = group(
        place(91, 53, ships_wheel(0, 0, 53), rotate=22.5),
        place(103, 55, _swell()),
        place(187, 34, _perched_devil(), rotate=8),
        _name(),
    )
    glints = (sparkle(x, y, size) for x, y, size in ((13, 41, 5.5), (108, 35, 3.6), (181, 56, 3)))
    return group(shadowed(0.6, 1.5, 0.9, 0.4, emblem, colour=NAVY), glints)


@picture("logo-mainmenu.png", 207, 110)
def menu_logo():
    return logo()
