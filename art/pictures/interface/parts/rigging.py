"""Ship's gear that hangs on and around the boards."""

from kit.brush import glow
from kit.carpentry import along, planks, ring, rivet, rope
from kit.figures.shapes import ink
from kit.palette import BRASS, CREW, HOLD, IRON, OUTLINE, STEEL, WOOD, Ramp, mix
from kit.svg import INK, circle, group, linear, lit, path, place, radial, rect, rounded, stroke

from .signs import SCREEN

CHAIN_METAL = Ramp(STEEL.light, STEEL.base, STEEL.dark, IRON.dark)
CHAIN_PITCH = 20


def hanger(x, y):
    """A rope from the top edge of the picture, whipped to a ring on the edge of a board at (x, y)."""
    whipping = (rect(x - 4, y - 19 + 2.8 * turn, 8, 2.8, WOOD.light, rx=1.4, **INK) for turn in range(3))
    return group(ring(x, y - 3, 5.5), rope([(x, -4), (x, y - 7)]), whipping)


def face_on_link():
    """Upright, centred on the origin. With `edge_on_link` half a pitch away it makes a chain."""
    return group(
        rect(-4.2, -7.4, 8.4, 14.8, rx=4.2, stroke=OUTLINE, stroke_width=4.8),
        rect(-4.2, -7.4, 8.4, 14.8, rx=4.2, stroke=lit(CHAIN_METAL), stroke_width=2.7),
        stroke("M-4.5 2V-3.4Q-4.4 -6 -2.6 -7", "#fff", 0.8, opacity=0.8),
    )


def edge_on_link():
    metal = linear(CHAIN_METAL.light, CHAIN_METAL.base, CHAIN_METAL.dark, end=(1, 0))
    return rect(-2, -7, 4, 14, metal, rx=2, **ink(1))


def chain(points, scale=1):
    links = list(along(points, CHAIN_PITCH / 2 * scale))
    return group(
        place(x, y, link(), rotate=heading + 90, scale=scale)
        for first, link in enumerate((face_on_link, edge_on_link))
        for x, y, heading in links[first::2]
    )


def iron_plate(x, y, size=17):
    """The square plate, centred on (x, y), that a chain is bolted to."""
    half = size / 2
    return place(
        x,
        y,
        rect(-half, -half, size, size, OUTLINE),
        rect(1 - half, 1 - half, size - 2, size - 2, lit(IRON), rx=1),
        stroke(f"M{1.7 - half} {half - 2}V{1.7 - half}H{half - 2}", STEEL.base, 0.7),
        rivet(0, 0, size * 0.26, STEEL),
    )


def ships_wheel(x, y, radius):
    handle = "M-1.8 0V-38Q-5 -45 -3 -49Q0 -53 3 -49Q5 -45 1.8 -38V0Z"
    spoke = path(handle, linear(WOOD.light, WOOD.dark, end=(1, 0)), **INK)
    bearings = range(0, 360, 45)
    return place(
        x,
        y,
        (place(0, 0, spoke, rotate=bearing) for bearing in bearings),
        circle(0, 0, 31, stroke=OUTLINE, stroke_width=10.4),
        circle(0, 0, 31, stroke=lit(WOOD), stroke_width=8),
        circle(0, 0, 31, stroke=BRASS.base, stroke_width=1.4),
        (place(0, 0, rivet(0, -31, 1.9), rotate=bearing) for bearing in bearings),
        circle(0, 0, 9, rounded(BRASS), **INK),
        rivet(0, 0, 3.5),
        scale=radius / 52,
    )


def anchor(x, y, height, ramp=STEEL, rotate=0):
    """Hangs by its ring from (x, y)."""
    bars = "M0 8V44M-9 15H9M-16 32Q-13 44 0 45Q13 44 16 32"
    flukes = "M-19 26L-10.5 33L-20 37ZM19 26L10.5 33L20 37ZM-4 45L0 50L4 45Z"
    return place(
        x,
        y,
        stroke(bars, OUTLINE, 6.6),
        path(flukes, OUTLINE, **ink(2.6)),
        ring(0, 3, 4.4, ramp),
        stroke(bars, ramp.dark, 4.2),
        path(flukes, ramp.base),
        place(-0.7, -0.7, stroke(bars, ramp.base, 2.2)),
        scale=height / 50,
        rotate=rotate,
    )


def lantern(x, y, scale=1):
    """Hangs by its ring from (x, y), 46 pixels tall at scale 1."""
    glass = radial("#ffffff", CREW.light, CREW.dark, centre=(0.5, 0.6), radius=0.7)
    return place(
        x,
        y,
        glow(0, 27, 30, CREW.base, 0.55),
        ring(0, 3, 3.4),
        path("M-8 15Q-14 27 -8 39H8Q14 27 8 15Z", glass, **INK),
        path("M0 22Q5 30 0 34Q-5 30 0 22Z", CREW.dark),
        stroke("M-4.5 15Q-8 27 -4.5 39M4.5 15Q8 27 4.5 39", BRASS.deep, 1),
        path("M-10.5 16Q-8 8 -3 7H3Q8 8 10.5 16Z", lit(BRASS), **INK),
        path("M-9 38H9L11 44H-11Z", lit(BRASS), **INK),
        scale=scale,
    )


def hull(seed, ramp=HOLD):
    """A whole screen of the ship's planking, in shadow toward its edges."""
    shade = mix(ramp.deep, "#000000", 0.4)
    vignette = radial((0.45, shade, 0), (1, shade, 0.7), radius=0.75)
    return group(planks(-4, -2, SCREEN[0] + 8, SCREEN[1] + 4, ramp, seed, pitch=32), rect(0, 0, *SCREEN, vignette))
