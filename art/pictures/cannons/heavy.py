"""The heavy ball's cannon: a riveted mortar on a girder."""

from kit.carpentry import rivet
from kit.catalogue import add_centred, picture
from kit.figures.balls import CAST_IRON
from kit.figures.cannon import RAIL_HEIGHT, hoop, muzzle, rail_foot
from kit.figures.shapes import WHITE, bolt, disc, drum, ink, mirrored, polar, slab, solid, tube, within
from kit.palette import CREW, IRON, STEEL, Ramp
from kit.svg import circle, group, linear, lit, path, place, rect, stroke

from .firing import flash, smoke, tilted

COPPER = Ramp("#ffd0a0", "#d9884a", "#a1562b", "#5e2d16")


def warning_stripes(x, y, width, height):
    band = slab(x, y, width, height, 0.5)
    slants = [stroke(f"M{x - 2} {top}l{width + 4} {width + 4}", IRON.deep, 2.7) for top in range(-60, 40, 8)]
    return group(path(band, tube(CREW)), within(band, slants), path(band, **ink(0.8)))


def mortar(recoil, swell):
    end, breech, belly = 35.5 - recoil, -31 - recoil * 0.4, 22.5 + swell
    shape = (
        f"M{end - 5}-22L-6 {-belly}C{breech + 8} {-belly} {breech} {-belly / 2} {breech} 0"
        f"C{breech} {belly / 2} {breech + 8} {belly} -6 {belly}L{end - 5} 22Z"
    )
    shine = stroke(f"M{breech + 7}-9Q{breech + 12}-16-6-15.6H{end - 9}", WHITE, 1.8, opacity=0.6)
    return group(
        circle(breech - 2.6, 0, 4.6, **ink(4.2)),
        circle(breech - 2.6, 0, 4.6, **ink(2.2, lit(COPPER))),
        path(shape, tube(CAST_IRON)),
        within(shape, shine, warning_stripes(end - 19, -26, 8, 52)),
        path(shape, **ink(1.3)),
        riveted_hoop(-12 - recoil * 0.3, belly + 0.4),
        muzzle(end, 25, STEEL, width=7.5),
        [rivet(end - 8.2 + abs(y) * 0.05, y, 1.1, COPPER) for y in (-9, 0, 9, 17)],
    )


def riveted_hoop(x, radius):
    rivets = [rivet(x, radius * share, 1.15, STEEL) for share in (-0.84, -0.3, 0.3, 0.84)]
    return group(hoop(x, 5.4, radius, COPPER), rivets)


def hub():
    return group(
        solid(disc(12), lit(STEEL), shade=IRON.deep),
        path(disc(7), linear(IRON.dark, IRON.light), **ink(0.7)),
        [rivet(*polar(9.3, turn), 0.95, IRON) for turn in range(0, 360, 45)],
        bolt(0, 0, 5.4, COPPER),
    )


def heavy_barrel(recoil, swell, *extras):
    return group(tilted(mortar(recoil, swell), extras), hub())


@picture("cannon-stand-metal.png", 37, RAIL_HEIGHT)
def girder():
    lattice = "".join(f"M-6 {y}l12 14M6 {y}l-12 14" for y in range(-148, -20, 14))
    flange = drum(-2.5, -150, 5, 144, CAST_IRON, 0.5), [rivet(0, y, 0.95, STEEL) for y in range(-134, -20, 14)]
    return place(
        19,
        RAIL_HEIGHT,
        rect(-6, -150, 12, 144, IRON.deep),
        stroke(lattice, CAST_IRON.base, 1.9),
        [place(x, 0, flange) for x in (-7.5, 7.5)],
        solid(slab(-12, -152.4, 24, 6), lit(COPPER), mirrored(rivet(7, -149.4, 1.1, STEEL)), depth=0.6),
        solid("M-11-24H11L16-6H-16Z", lit(CAST_IRON), bolt(0, -15.4, 4, COPPER), depth=0.8, shine=0.3),
        rail_foot(17.2, STEEL),
    )


SHOT = (
    (0, 0),
    (8, 2.4, flash(25.5, 34, 24)),
    (3.5, 0.6, smoke((37, -11, 8), (37, 11, 8), (42, -1, 10.4), (51, 1, 5.4), opacity=0.92)),
)

for frame, pose in enumerate(SHOT, 1):
    add_centred(f"metal-{frame}.png", 87, 87, heavy_barrel, *pose)
