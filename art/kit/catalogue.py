"""Every picture by file name, with its content size and the function that draws it."""

from functools import partial
from typing import Callable, NamedTuple

from .svg import place


class Picture(NamedTuple):
    width: int
    height: int
    draw: Callable


PICTURES = {}


def add(name, width, height, draw, *arguments, **keywords):
    """Enters a picture: `draw(*arguments, **keywords)` returns its SVG elements, origin at the top left."""
    if name in PICTURES:
        raise ValueError(f"{name} is drawn twice")
    PICTURES[name] = Picture(width, height, partial(draw, *arguments, **keywords))


def add_centred(name, width, height, draw, *arguments, **keywords):
    """`add` for a drawing whose origin is the middle of the picture."""
    add(name, width, height, lambda: place(width / 2, height / 2, draw(*arguments, **keywords)))


def picture(name, width, height):
    """`add` as a decorator, for a picture that is one of a kind."""

    def enter(draw):
        add(name, width, height, draw)
        return draw

    return enter
