"""Where the tiny bomb waits: a brass cup on a turned post, on a powder keg."""

from kit.carpentry import rivet
from kit.catalogue import picture
from kit.figures.shapes import drum, ink, solid, tube
from kit.figures.timber import grain
from kit.palette import BRASS, CREAM, IRON, STEEL, WOOD
from kit.svg import circle, group, path, place, stroke


def skull():
    return group(
        stroke("M-5.4 0 5.4 6M5.4 0-5.4 6", CREAM, 1.3),
        path("M-2.2 3.8V2.2A4 3.8 0 1 1 2.2 2.2V3.8Z", CREAM, **ink(0.5, WOOD.deep)),
        [circle(x, -0.6, 1.1, WOOD.deep) for x in (-1.6, 1.6)],
    )


def keg():
    shape = "M-13.4-36H13.4Q21-18 13.4-.6H-13.4Q-21-18-13.4-36Z"
    staves = [stroke(f"M{x}-36Q{x * 1.55}-18 {x} 0", WOOD.deep, 0.6) for x in (-8.4, -3, 3, 8.4)]
    hoop = drum(-16.8, 0, 33.6, 3.8, IRON, 1, 0.9), [rivet(x, 1.9, 0.75, STEEL) for x in (-11, 0, 11)]
    return group(
        solid(shape, tube(WOOD, upright=True), grain(-18, -36, 36, 36, WOOD), staves, shine=0.2),
        [place(0, y, hoop) for y in (-32, -8.6)],
        place(0, -20, skull()),
    )


@picture("stand.png", 40, 73)
def pedestal():
    post = "M-3 14H3Q2.4 19 5 24Q6.4 28 3 31Q4 35 9 37.4H-9Q-4 35-3 31Q-6.4 28-5 24Q-2.4 19-3 14Z"
    return place(
        21,
        0,
        path(post, tube(WOOD, upright=True), **ink(1.1)),
        drum(-5, 29.6, 10, 2.8, BRASS, 1.4, line=0.8),
        path("M-13.4 5.6Q0 13 13.4 5.6Q12 16.4 0 16.8Q-12 16.4-13.4 5.6Z", tube(BRASS, upright=True), **ink(1.1)),
        place(0, 73, keg()),
    )
