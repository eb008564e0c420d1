"""The Christmas trimmings of the two walls."""

from kit.catalogue import picture
from kit.figures.shapes import WHITE, cord, ink, slab
from kit.palette import BERRY, BLUE, CREW, GREEN, ORANGE, VIOLET
from kit.svg import circle, group, lit, path, place, radial, rounded, stroke

from .hanging import bell
from .movers import bow

BULB_PITCH = 18


def bulb(ramp):
    glass = radial(WHITE, ramp.light, ramp.base, centre=(0.42, 0.42))
    return group(
        circle(0, 5.6, 5.8, radial((0.3, ramp.light, 0.85), (1, ramp.light, 0))),
        path("M-1.5 2Q-4.4 5.4 0 10Q4.4 5.4 1.5 2Z", glass, **ink(0.6, ramp.deep)),
        path(slab(-1.7, -0.4, 3.4, 3, 0.6), GREEN.deep, **ink(0.5)),
    )


@picture("left-wall-lights.png", 17, 288)
def lights():
    colours = (BERRY, CREW, BLUE, GREEN, ORANGE, VIOLET)
    wire = f"M8.5 0q7 {BULB_PITCH / 2} 0 {BULB_PITCH}" + f"t0 {BULB_PITCH}" * 15
    bulbs = [
        place(8.5 + 3.3 * side, (index + 0.5) * BULB_PITCH, bulb(colours[index % 6]), rotate=38 * side)
        for index, side in enumerate((1, -1) * 8)
    ]
    return group(cord(wire, GREEN.dark, 0.9, 0.45), bulbs)


def holly():
    leaf = "M0 0Q2-1 2.6-3.2Q4.6-1.6 6.6-3.2Q7.6-.8 11 0Q7.6.8 6.6 3.2Q4.6 1.6 2.6 3.2Q2 1 0 0Z"
    return group(path(leaf, lit(GREEN), **ink(0.6)), stroke("M1 0H9", GREEN.deep, 0.45))


@picture("right-wall-bells.png", 34, 37)
def bells():
    """The frame ends 7 pixels before the right edge and the skip button covers the first 7, so they hang in between."""
    return place(
        17,
        15.5,
        [place(0, 0, holly(), rotate=turn, scale=0.9) for turn in (-138, -42, 12)],
        [place(side * 3, 1, bell(), rotate=-side * 12, scale=0.46) for side in (1, -1)],
        place(0, 0, bow(), scale=0.75),
        [circle(x, y, 1.2, rounded(BERRY), **ink(0.5)) for x, y in ((-1.6, -4.6), (1.4, -5.4))],
        scale=0.84,
    )
