"""The loose things that are 32 across: the cargo, the sponge, the boulder and the pumpkin."""

from random import Random

from kit.catalogue import add_centred
from kit.figures import brick_box, metal_box, paper_box, tnt, wood_box
from kit.figures.crew import carved_face
from kit.figures.shapes import crescent, filling, ink, oval, slab, solid, sphere, within
from kit.palette import GREEN, ORANGE, STONE, Ramp
from kit.svg import group, lit, path, place, radial, stroke

SPONGE = Ramp("#ffd9ec", "#f7a3cb", "#d46fa6", "#8f3c70")


def hollow(x, y, rx, ry, ramp):
    shape = oval(x, y, rx, ry)
    return group(
        path(oval(x + 0.25, y + 0.45, rx + 0.15, ry + 0.15), ramp.light, opacity=0.9),
        path(shape, ramp.dark),
        within(shape, crescent(shape, rx * 0.3, ry * 0.45, ramp.deep, 0.8)),
    )


def scalloped_square():
    side = ((-9.2, -16.1), (-6.6, -14.8), (-3.3, -16.1), (0, -14.8), (3.3, -16.1), (6.6, -14.8), (9.2, -16.1))
    side += ((11.8, -14.8), (15.2, -15.2), (14.8, -11.8))
    points = [complex(*point) * 1j**quarter for quarter in range(4) for point in side]
    return "M-11.8-14.8Q" + " ".join(f"{point.real:.1f} {point.imag:.1f}" for point in points) + "Z"


def sponge():
    chance = Random(5)
    pores = []
    for index in range(25):
        size = chance.uniform(1.9, 2.8) if index % 3 == 0 else chance.uniform(0.7, 1.4)
        x, y = (cell * 5.8 - 11.6 + chance.uniform(-1.5, 1.5) for cell in divmod(index, 5))
        pores.append(hollow(x, y, size, size * chance.uniform(0.75, 1), SPONGE))
    return solid(scalloped_square(), lit(SPONGE), pores, shade=SPONGE.deep)


def groove(line):
    return group(place(0.4, 0.6, stroke(line, STONE.light, 0.9)), stroke(line, STONE.deep, 0.9))


def boulder():
    """The fossil and the cracks show it rolling."""
    fossil = "M0 0a1 1 0 0 1 2 0a2.2 2.2 0 0 1-4.4 0a3.4 3.4 0 0 1 6.8 0a4.8 4.8 0 0 1-7 4.2"
    cracks = "M4-16 2.6-10.6 5.4-8.4 4.4-5.6M5.4-8.4 9.4-8.8M-16 3-11 4.4-9.4 8-6.6 8.6M-9.4 8-10.4 11.4"
    pits = (-7, -6.6, 2.7, 2.2), (-2.4, -10.4, 1.1, 1), (-10.8, -1.4, 1.1, 1), (10.8, -3, 1.5, 1.7), (-2, 11, 1.7, 1.3)
    return sphere(16, STONE, place(3, 2.4, groove(fossil)), groove(cracks), [hollow(*pit, STONE) for pit in pits])


def pumpkin():
    flesh = radial(ORANGE.light, ORANGE.base, ORANGE.dark, centre=(0.36, 0.3), radius=0.85)
    ribs = [path(slab(-w, -15.4, 2 * w, 30.8, w * 0.84), flesh, **ink(0.6, ORANGE.deep)) for w in (11, 4.5)]
    stalk = path("M-7-13Q-4-17 0-15.6Q4-17 7-13Q4.4-13.2 3-12.2L0-9.8-3-12.2Q-4.4-13.2-7-13Z", lit(GREEN), **ink(0.7))
    return group(
        solid(filling(32, 32, 5), flesh, ribs, stalk, shade=ORANGE.deep, depth=1.6, shine=0.3),
        place(0, 0, carved_face(), scale=1.36),
    )


BLOCKS = {
    "paper-box": paper_box,
    "wood-box": wood_box,
    "bricks": brick_box,
    "metal-box": metal_box,
    "tnt": tnt,
    "spongy-wall": sponge,
    "round-ball": boulder,
    "pumpkin-box": pumpkin,
}

for name, draw in BLOCKS.items():
    add_centred(f"{name}.png", 32, 32, draw)
