"""Kinds of button, built on the kit's one shape."""

from kit.button import blank_button, caption
from kit.catalogue import add
from kit.lettering import title
from kit.measure import fitted_size, width_of
from kit.palette import BRICK, Ramp, mix
from kit.svg import group

from .emblems import CROSS, emblem

CORAL = Ramp("#ffab8f", "#e8674a", "#b8432f", mix(BRICK.deep, BRICK.dark, 0.3))


def add_button(name, pressed_name, width, height, ramp, content=None, radius=None):
    """Enters a button and its pressed twin."""
    for file, pressed in ((name, False), (pressed_name, True)):
        add(file, width, height, blank_button, width, height, ramp, pressed, content, radius)


def signed(words, sign, room, largest, ramp, sign_last=False):
    """An emblem and words side by side, centred on the origin."""
    sign_size, gap = largest * 0.72, largest * 0.24
    text = width_of(title, words, fitted_size(title, words, room - sign_size - gap, largest))
    side = 1 if sign_last else -1
    return group(
        emblem(sign, side * (text + gap) / 2, -largest * 0.03, sign_size, ramp.deep),
        caption(words, text, largest, ramp, x=-side * (sign_size + gap) / 2),
    )


def stacked(upper, lower, room, size, ramp, x=0):
    """Two lines of words, centred on (x, 0)."""
    return caption(lower, room, size, ramp, x, size * 0.52) + caption(upper, room, size, ramp, x, -size * 0.48)


def cross(size):
    return emblem(CROSS, 0, -0.4, size, CORAL.deep)
