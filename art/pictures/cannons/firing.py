"""What the barrels share: their tilt, and the flash and smoke of a shot."""

from random import Random

from kit.figures.shapes import WHITE, crescent, ink, lumpy, within
from kit.palette import CREW, ORANGE, Ramp
from kit.svg import group, path, place

SMOKE = Ramp("#ffffff", "#ece8ee", "#b4aec4", "#625b78")


def tilted(*parts):
    """Turns parts drawn along x to the angle of a barrel at rest."""
    return place(0, 0, parts, rotate=-45)


def flash(x, length, half_width):
    """Tapers like the corner of the picture that it points into."""
    tongues = "M0-.72Q.16-.76.28-1Q.3-.62.38-.46Q.52-.44.64-.5Q.58-.3.6-.18Q.8-.12 1 0"
    tongues += "Q.8.12.6.18Q.58.3.64.5Q.52.44.38.46Q.3.62.28 1Q.16.76 0 .72Q-.1 0 0-.72Z"
    layers = (ORANGE.base, 1), (CREW.base, 0.78), (WHITE, 0.52)
    return place(x, 0, [place(0, 0, path(tongues, colour), scale=(length * s, half_width * s)) for colour, s in layers])


def puff(x, y, radius):
    shape = lumpy(radius, 6, Random(round(x * 7 + y)))
    shade = within(shape, crescent(shape, 0, -radius * 0.36, SMOKE.dark, 0.8))
    return place(x, y, path(shape, SMOKE.base), shade, path(shape, **ink(0.55, SMOKE.deep)))


def smoke(*puffs, opacity=1):
    """Each puff is (x, y, radius)."""
    return group((puff(*each) for each in puffs), opacity=opacity)
