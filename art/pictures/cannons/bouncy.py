"""The bouncy ball's cannon: a rubber bulb, a spring and a horn."""

from kit.catalogue import add_centred, picture
from kit.figures.cannon import hoop, muzzle, rail_foot
from kit.figures.shapes import WHITE, between, cord, darker, disc, drum, ink, oval, solid, sparkle, sphere, star, tube
from kit.palette import BOUNCY, BRASS, CREAM, CREW, STEEL
from kit.svg import group, linear, lit, path, place, rect, stroke

from .firing import tilted

RAIL_HEIGHT = 155


def coil(start, end, turns, radius, core):
    """A spring along x, wound round the `core`."""
    pitch = (end - start) / turns
    starts = [start + turn * pitch for turn in range(turns)]
    behind = [cord(f"M{x + pitch / 2} {radius}L{x + pitch} {-radius}", STEEL.dark, 1.6, 0.7) for x in starts]
    arcs = [f"M{x} {-radius}Q{x - 1.4} 0 {x + pitch / 2} {radius}" for x in starts]
    front = [(cord(arc, STEEL.base, 2.3, 0.7), place(-0.3, -0.2, stroke(arc, WHITE, 0.7))) for arc in arcs]
    return group(behind, core, front)


def bulb(squeeze):
    rx, ry = 22 - squeeze * 2.5, 19 + squeeze * 3.4
    stripes = [stroke(f"M{x} {-ry}Q{x - 9} 0 {x} {ry}", CREAM, 3.6) for x in (-11, 17)]
    shine = stroke(f"M-8 {-ry * 0.68}Q0 {-ry * 0.86} 8 {-ry * 0.68}", WHITE, 1.8, opacity=0.8)
    rubber = linear((0, BOUNCY.base), (0.2, BOUNCY.light), (0.48, BOUNCY.base), (1, BOUNCY.deep))
    return group(
        place(-rx - 8, 0, sphere(4.6, CREW)),
        place(-6, 0, solid(oval(0, 0, rx, ry), rubber, stripes, shine, shade=BOUNCY.deep, shine=0)),
    )


def horn(end):
    flare = f"M{end - 15}-10.6Q{end - 9}-11 {end - 5}-16V16Q{end - 9} 11 {end - 15} 10.6Z"
    return group(path(flare, tube(BOUNCY), **ink(1.1)), hoop(end - 15, 2.6, 12, CREW), muzzle(end, 17, CREW, width=4))


def hub():
    return group(
        solid(disc(10.4), lit(BRASS), depth=0.8),
        path(disc(7.4), linear(BOUNCY.deep, BOUNCY.dark), **ink(0.7)),
        path(star(5, 6.2, 2.9), linear(WHITE, CREW.light), **ink(0.5)),
    )


def springy_barrel(end, squeeze, *extras):
    neck = between(9.4, 12, max(squeeze, 0))
    hose = rect(4, -neck, end - 16, 2 * neck, tube(darker(darker(BOUNCY))), **ink(1))
    return group(tilted(coil(11, end - 15, 4, neck + 2.4, hose), bulb(squeeze), horn(end), extras), hub())


def twang():
    rings = [stroke(f"M{x} {-r}Q{x + r * 0.55} 0 {x} {r}", BOUNCY.light, 1.5) for x, r in ((49.5, 11), (54.5, 6.6))]
    return group(rings, sparkle(60, 0, 2.8), sparkle(26, -21, 3.4, CREW.light), sparkle(23, 21, 2.8, CREW.light))


@picture("cannon-stand-bouncy.png", 39, RAIL_HEIGHT)
def rail():
    pole = rect(6, -3.4, 142, 6.8, tube(BOUNCY), **ink(1))
    return place(
        20,
        RAIL_HEIGHT,
        place(0, 0, coil(15, 141, 18, 6.4, pole), rotate=-90),
        [drum(-9, y, 18, 5, CREW, 2) for y in (-145, -14)],
        place(0, -149.4, sphere(5.4, BOUNCY)),
        solid("M-13-7Q-12-11-8-11H8Q12-11 13-7Z", lit(BOUNCY), depth=0.4, line=1),
        rail_foot(18, darker(BOUNCY)),
    )


for frame, pose in enumerate(((43, 0), (36, 1), (46.5, -0.6, twang())), 1):
    add_centred(f"bouncy-fire-{frame}.png", 91, 91, springy_barrel, *pose)
