"""How wide lettering comes out, so that it can be fitted to its room."""

import subprocess
from functools import cache

from PIL import ImageFont

from .lettering import sentence, title

SMALLEST_SIZE = 9

_FONT_PATTERNS = {title: "Leckerli One", sentence: "Dosis:bold"}
_REFERENCE_SIZE = 200


@cache
def _font(face):
    file = subprocess.check_output(["fc-match", "--format=%{file}", _FONT_PATTERNS[face]], text=True)
    return ImageFont.truetype(file, _REFERENCE_SIZE)


def width_of(face, words, size):
    """`face` is `title` or `sentence`. The outline is not counted."""
    return _font(face).getlength(words) * size / _REFERENCE_SIZE


def fitted_size(face, words, room, largest):
    """The largest size, up to `largest`, at which the words are no wider than `room`."""
    size = min(largest, room / width_of(face, words, 1))
    if size < SMALLEST_SIZE:
        raise ValueError(f"{words!r} cannot be read in {room} pixels")
    return size
