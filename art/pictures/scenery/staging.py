"""What the scenes with actors share: shadows to stand on, stacks, the wheeled gun, puffs and trails."""

from kit.brush import bezier, taper
from kit.figures.cannon import barrel
from kit.figures.shapes import around, disc, ink, solid
from kit.palette import BRASS, DARK_WOOD, IRON, SNOW, WOOD
from kit.svg import blur, circle, clip, ellipse, group, linear, lit, place, rect, rounded, stroke


def contact_shadow(x, y, reach, opacity=0.36):
    return ellipse(x + reach * 0.15, y, reach, reach * 0.15, "#050b24", opacity=opacity, filter=blur(reach * 0.05))


def standing(x, ground, figure, scale, half=12.5, tilt=0):
    """A figure `half` high from its middle to its foot, on the ground with its shadow."""
    return place(x, ground, contact_shadow(0, 0, half * 1.1), place(0, -half, figure, rotate=tilt), scale=scale)


def stack(x, ground, scale, *rows):
    """Rows of boxes from the ground up, each centred on x."""
    boxes = (
        place((column - (len(row) - 1) / 2) * 32, -16 - level * 32, box)
        for level, row in enumerate(rows)
        for column, box in enumerate(row)
    )
    return contact_shadow(x, ground, len(rows[0]) * 20 * scale) + place(x, ground, boxes, scale=scale)


def _truck(radius):
    studs = around(6, circle(radius * 0.55, 0, 0.8, IRON.light, **ink(0.3)))
    tyre = circle(0, 0, radius - 1.2, stroke=IRON.base, stroke_width=1.8)
    return solid(disc(radius), lit(WOOD), tyre, studs, depth=0.6) + circle(0, 0, 2.4, rounded(BRASS), **ink(0.7))


def _in_muzzle(ball, aim):
    beyond_lip = clip(ellipse(39, 0, 2, 12.6, "#fff"), rect(39, -30, 40, 60, "#fff"))
    return group(place(46.5, 0, ball, rotate=aim * 0.6), clip_path=beyond_lip)


def deck_gun(aim, load=None, **firing):
    """The cannon on a wheeled carriage that stands on the origin. `load` looks out of its muzzle."""
    cheek = "M-30-8v-9h9v-6h9v-6H-6a8 8 0 0 0 16 0h6l6 21z"
    seams = stroke("M-30-16H30M-30-23H30", DARK_WOOD.deep, 0.6)
    return group(
        contact_shadow(0, 0, 38),
        place(2, -31, barrel(**firing), load and _in_muzzle(load, aim), rotate=-aim),
        solid(cheek, lit(DARK_WOOD._replace(light=WOOD.base)), seams, depth=0.8, shine=0.25),
        circle(2, -30, 4.6, rounded(BRASS), **ink(0.9)),
        place(-19, -8, _truck(8)),
        place(13, -10, _truck(10)),
    )


def puff(x, y, size):
    """Smoke, spray or powder snow."""
    billows = ((-9, 3, 7), (0, -4, 9), (10, 1, 7.5), (3, 6, 7), (-17, -6, 2.4), (19, -9, 2), (8, -17, 1.5))
    rims = [circle(px, py, radius + 0.6, SNOW.deep) for px, py, radius in billows]
    shade = [circle(px, py, radius, SNOW.dark) for px, py, radius in billows]
    light = [circle(px - radius * 0.1, py - radius * 0.14, radius * 0.84, "#fff") for px, py, radius in billows]
    return place(x, y, rims, shade, light, scale=size)


def trail(flight, colour, width):
    """The streak behind something that has flown along a Bezier curve."""
    lines = (
        place(0, offset * width, taper([bezier(flight, start + (1 - start) * i / 3) for i in range(4)], colour, 0, 2.4))
        for offset, start in ((-0.36, 0.55), (0.05, 0.4), (0.38, 0.62))
    )
    return group(taper(flight, linear((0, colour, 0.45), (1, colour, 0.85), end=(1, 0)), width * 0.15, width), lines)
