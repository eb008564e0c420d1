"""Sky, sea and the things afloat in the panels' paintings."""

from random import Random

from kit.brush import glow
from kit.carpentry import grain, rivet, rope, sag
from kit.figures.shapes import WHITE, around, cord, ink, mirrored, oval, polar, solid, sparkle, tube
from kit.palette import BLUE, BRASS, CREAM, DARK_WOOD, GREEN, IRON, PAPER, SEA, SNOW, WOOD, mix
from kit.svg import INK, circle, ellipse, group, linear, lit, path, place, rect, stroke

from .controls import CORAL


def cloud(x, y, scale=1, light=WHITE, shade=SNOW.dark):
    shape = "M-26 6Q-34 -2 -22 -4Q-22 -14 -11 -11Q-6 -22 6 -15Q15 -18 17 -8Q28 -10 27 -1Q36 2 29 6Z"
    return place(x, y, path(shape, linear(light, light, shade)), scale=scale)


def swell(x, y, width, depth, length, colour, shade, phase=0):
    """One row of waves, each `length` long, that fills `depth` below its crests."""
    crest = f"q{length * 0.3} {length * 0.22} {length * 0.62} {length * 0.1}t{length * 0.38} {-length * 0.1}"
    line = f"M{x - length + phase} {y}" + crest * (round(width / length) + 2)
    return group(
        path(f"{line}V{y + depth}H{x - length}Z", linear(colour, shade)),
        stroke(line, mix(colour, WHITE, 0.7), length * 0.045),
    )


def sea(x, y, width, depth, ramp=SEA):
    rows = ((0, 13, ramp.light, ramp.base), (0.22, 19, ramp.base, ramp.dark), (0.5, 27, ramp.base, ramp.deep))
    return group(
        swell(x, y + depth * down, width, depth * (1 - down), length, near, far, phase=length * down)
        for down, length, near, far in rows
    )


def palm(x, y, scale=1, lean=1):
    frond = path("M0 0Q9 -9 21 1L16 -.5L15 2L11.5 -.8L10 2L7 -.5L5 2Z", lit(GREEN), **ink(0.7, GREEN.deep))
    fronds = mirrored(group(place(0, 0, frond, rotate=turn) for turn in (28, -12, -52)))
    trunk = "M0 0Q1 -20 8 -34"
    return place(
        x,
        y,
        cord(trunk, WOOD.base, 3.6, 0.7),
        stroke(trunk, WOOD.deep, 3.6, stroke_dasharray="0.6 3.4", stroke_linecap="butt"),
        place(8, -34, fronds, circle(-1.6, 2, 2, WOOD.deep), circle(2, 2.4, 2, WOOD.dark), rotate=10),
        scale=(scale * lean, scale),
    )


def distant_ship(x, y, scale=1, timber=WOOD.dark, canvas=CREAM):
    """Afloat on (x, y), 44 pixels tall."""
    sails = "M-14 -10Q-10 -17 -13 -24H-2Q2 -17 -2 -10ZM-12 -26Q-10 -30 -11 -34H-4Q-1 -30 -3 -26Z"
    return place(
        x,
        y,
        stroke("M-7 -6V-40M8 -6V-33M16 -7L27 -12", timber, 1.2),
        path(f"{sails}M3 -10Q6 -19 4 -28H12Q17 -19 13 -10ZM14 -27L25 -12H16Z", canvas),
        path("M-7 -40l7 2l-7 2ZM-21 -12H-13V-7H19Q17 0 11 2H-16Q-20 -3 -21 -12Z", timber),
        scale=scale,
    )


def rowing_boat(half_length, *aboard):
    """Its near gunwale lies about y 0 and its keel at y 30."""
    end = half_length
    gunwale = f"M{-end} -4Q0 7 {end} -7"
    shape = f"{gunwale}Q{end - 2} 24 {end - 20} 30H{12 - end}Q{-end} 20 {-end} -4Z"
    strakes = (place(0, down, stroke(gunwale, WOOD.deep, 0.7)) for down in (9, 17, 25))
    far_side = f"M{-end} -4Q0 -13 {end} -7"
    return group(
        path(f"{far_side}V0L0 8L{-end} 0Z", WOOD.deep),
        cord(far_side, WOOD.base, 2.2, 1),
        aboard,
        solid(shape, linear(WOOD.base, WOOD.dark), grain(-end, -6, 2 * end, 36, WOOD, 4), strakes, shine=0.2),
        cord(gunwale, WOOD.light, 3.2, 1.1),
    )


def lifebuoy(front):
    """The near or the far half of a ring that floats about the origin."""
    half = f"M-22 0A22 7 0 0 {0 if front else 1} 22 0"
    bands = stroke(half, CORAL.base, 7, stroke_dasharray="9 10", stroke_dashoffset=-1, stroke_linecap="butt")
    return group(cord(half, CREAM, 7, 1), bands, place(0, -1.8, stroke(half, WHITE, 1.2, opacity=0.6)))


def firework(x, y, radius, ramp):
    def petal(near, far, width):
        return path(f"M{near} 0L{far} {-width}A{width} {width} 0 0 1 {far} {width}Z", ramp.light)

    return group(
        glow(x, y, radius * 1.4, ramp.base, 0.6),
        place(
            x,
            y,
            around(12, petal(7, 17, 1), circle(21, 0, 0.9, WHITE)),
            around(12, petal(3, 10, 0.8), circle(14, 0, 0.7, ramp.base), turn=15),
            sparkle(0, 0, 4),
            scale=radius / 20,
        ),
    )


def coin(x, y, turn=0):
    face = ellipse(0, 0, 3.6, 2.3, linear(BRASS.light, BRASS.base), **ink(0.5, BRASS.deep))
    return place(x, y, ellipse(0, 0.9, 3.6, 2.3, BRASS.dark, **ink(0.5, BRASS.deep)), face, rotate=turn)


def coin_heap(x, y, half_width, height, seed):
    """Stands on (x, y)."""
    chance = Random(seed)
    spots = [polar(chance.random() ** 0.5, chance.uniform(180, 360)) for _ in range(round(half_width * height / 9))]
    mound = path(f"M{-half_width} 0Q0 {-2 * height} {half_width} 0Z", lit(BRASS), **ink(0.9))
    coins = (
        coin(across * half_width * (1 + up * 0.35), up * height - 1, chance.uniform(-25, 25))
        for across, up in sorted(spots, key=lambda spot: spot[1])
    )
    return place(x, y, mound, coins)


def treasure_chest():
    """Open, standing on the origin, 56 pixels wide and 52 tall."""
    straps = mirrored(rect(17, -23, 6, 23, lit(BRASS), **ink(0.8)), rivet(20, -17, 1.1), rivet(20, -6, 1.1))
    return group(
        solid("M-26 -24L-29 -44Q0 -58 29 -44L26 -24Z", lit(BRASS)),
        path("M-22.5 -24L-25 -42Q0 -53 25 -42L22.5 -24Z", linear(DARK_WOOD.dark, DARK_WOOD.light), **ink(0.7)),
        glow(0, -30, 36, BRASS.light, 0.9, squash=0.67),
        coin_heap(0, -23, 25, 14, seed=2),
        solid("M-27 -23H27L25 0H-25Z", lit(WOOD), grain(-27, -23, 54, 23), stroke("M-27 -11H27", WOOD.deep, 0.7)),
        straps,
        rect(-28, -25, 56, 4.6, lit(BRASS), rx=1.4, **INK),
        path("M-5 -22H5V-13Q0 -8 -5 -13Z", lit(BRASS), **ink(0.9)),
        path(f"{oval(0, -17.4, 1.4, 1.4)}M-.6 -17h1.2l.5 4h-2.2Z", IRON.deep),
        sparkle(-14, -37, 5),
        sparkle(16, -32, 3.6),
    )


def spyglass():
    """Lies along x about the origin, 52 pixels long."""
    draws = ((-26, 4, 3.4, BRASS), (-22, 14, 2.6, BRASS), (-9, 13, 3.8, BRASS), (3, 19, 5, BLUE), (21, 5, 6.2, BRASS))
    return group(rect(x, -r, length, 2 * r, tube(ramp), rx=1.2, **ink(0.9)) for x, length, r, ramp in draws)


def white_flag():
    """Held at the origin."""
    cloth = "M0 -30Q6 -33 10 -29T20 -28Q18 -23 20 -17Q14 -15 10 -18T0 -18Z"
    return group(cord("M0 4V-31", WOOD.light, 1.4, 0.7), path(cloth, linear(WHITE, PAPER.base, end=(1, 1)), **ink(0.8)))


def bonds(half_width, heights):
    """Turns of rope round something that stands about x 0."""
    return group(rope(sag((-half_width, y), (half_width + 1, y + (-1) ** y), 1.4), 2.4) for y in heights)
