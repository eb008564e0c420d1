"""Outlines as path data, and the shading that makes them look solid under the one light."""

import math

from ..palette import OUTLINE, OUTLINE_WIDTH, STEEL, Ramp
from ..svg import INK, circle, clip, group, linear, path, place, rounded, stroke

WHITE = "#ffffff"
EDGE = OUTLINE_WIDTH / 2  # how far an outline reaches beyond its shape


def ink(width, colour=OUTLINE):
    return {**INK, "stroke_width": width, "stroke": colour}


def polar(radius, degrees):
    return radius * math.cos(math.radians(degrees)), radius * math.sin(math.radians(degrees))


def between(start, end, share):
    return start + (end - start) * share


def oval(x, y, rx, ry):
    return f"M{x - rx:.3f} {y:.3f}a{rx:.3f} {ry:.3f} 0 1 0 {2 * rx:.3f} 0a{rx:.3f} {ry:.3f} 0 1 0 {-2 * rx:.3f} 0Z"


def disc(radius, x=0, y=0):
    return oval(x, y, radius, radius)


def slab(x, y, width, height, corner=1.5):
    across, down, arc = width - 2 * corner, height - 2 * corner, f"a{corner} {corner} 0 0 1"
    return (
        f"M{x + corner} {y}h{across}{arc} {corner} {corner}v{down}{arc} {-corner} {corner}"
        f"h{-across}{arc} {-corner} {-corner}v{-down}{arc} {corner} {-corner}Z"
    )


def filling(width, height, corner=1.5):
    """The slab about the origin whose outline just fills `width` by `height`."""
    return slab(EDGE - width / 2, EDGE - height / 2, width - 2 * EDGE, height - 2 * EDGE, corner)


def through(points):
    return "M" + "L".join(f"{x:.3f} {y:.3f}" for x, y in points) + "Z"


def star(spikes, outer, inner, turn=-90):
    return through(polar(inner if i % 2 else outer, turn + i * 180 / spikes) for i in range(2 * spikes))


def within(shape, *children, **attributes):
    return group(*children, clip_path=clip(path(shape, WHITE)), **attributes)


def mirrored(*children):
    return group(*children, place(0, 0, *children, scale=(-1, 1)))


def around(count, *children, turn=0):
    return group(place(0, 0, *children, rotate=turn + i * 360 / count) for i in range(count))


def crescent(shape, dx, dy, colour, opacity):
    """What a copy of the shape, shifted by (dx, dy), leaves uncovered. To be drawn `within` the shape."""
    return place(dx, dy, path(f"M-400-400h800v800h-800Z{shape}", colour, fill_rule="evenodd", opacity=opacity))


def solid(shape, fill, *markings, shade=OUTLINE, depth=1.2, shine=0.5, line=OUTLINE_WIDTH):
    """An outlined shape with its markings, a lit edge at the upper left and a shaded one at the lower right."""
    rim = line / 2 + min(depth * 0.5, 0.7)
    shadow = crescent(shape, -depth * 0.8 - line / 2, -depth - line / 2, shade, 0.36)
    light = crescent(shape, rim, rim, WHITE, shine)
    return group(path(shape, fill), within(shape, markings, shadow, light), path(shape, **ink(line)))


def sphere(radius, ramp, *markings):
    """A ball whose outline just fills the radius."""
    shape = disc(radius - EDGE)
    shadow = crescent(disc(radius * 1.04), -radius * 0.17, -radius * 0.22, ramp.deep, 0.34)
    reflected = crescent(shape, -radius * 0.06 - 0.4, -radius * 0.06 - 0.4, ramp.light, 0.5)
    return group(path(shape, rounded(ramp)), within(shape, markings, shadow, reflected), path(shape, **INK))


def gloss(radius, opacity=0.85):
    """The highlight of a sphere."""
    (x1, y1), (x2, y2) = polar(radius * 0.78, 214), polar(radius * 0.78, 240)
    sweep = stroke(f"M{x1} {y1}A{radius * 0.78} {radius * 0.78} 0 0 1 {x2} {y2}", WHITE, radius * 0.11)
    return group(sweep, circle(*polar(radius * 0.78, 200), radius * 0.05, WHITE), opacity=opacity)


def darker(ramp):
    return Ramp(ramp.base, ramp.dark, ramp.deep, ramp.deep)


def tube(ramp, upright=False):
    """A cylinder that lies along x, or stands upright."""
    stops = (0, ramp.base), (0.2, ramp.light), (0.48, ramp.base), (0.84, ramp.deep), (1, ramp.dark)
    return linear(*stops, end=(1, 0) if upright else (0, 1))


def drum(x, y, width, height, ramp, corner=1.5, line=1):
    """An outlined upright cylinder: a post, a collar or a hoop."""
    return path(slab(x, y, width, height, corner), tube(ramp, upright=True), **ink(line))


def cord(line, colour, width, edge=0.8):
    """A thick line with an outline."""
    return group(stroke(line, OUTLINE, width + 2 * edge), stroke(line, colour, width))


def sparkle(x, y, size, colour=WHITE, **attributes):
    return place(x, y, path("M0-1Q.12-.12 1 0Q.12.12 0 1Q-.12.12-1 0Q-.12-.12 0-1Z", colour), scale=size, **attributes)


def bolted(width, height, ramp, *markings, bolts=STEEL):
    """An upright plate about the origin, with a bolt every 16 pixels."""
    well = slab(3.2 - width / 2, 3.2 - height / 2, width - 6.4, height - 6.4, 2)
    heads = [bolt(0, y + 8 - height / 2, 2.6, bolts) for y in range(0, height, 16)]
    return solid(
        filling(width, height),
        linear(ramp.light, ramp.base, ramp.dark, end=(1, 0)),
        path(well, linear(ramp.dark, ramp.base, end=(1, 0)), **ink(0.5, ramp.deep)),
        within(well, crescent(well, 0.9, 1, ramp.deep, 0.5)),
        markings,
        heads,
        shade=ramp.deep,
        depth=0.8,
    )


def bolt(x, y, radius, ramp=STEEL):
    head = through(polar(radius, turn + y * 2.3) for turn in range(0, 360, 60))
    return place(
        x,
        y,
        place(radius * 0.2, radius * 0.3, path(head, OUTLINE, opacity=0.4)),
        path(head, linear(ramp.light, ramp.base, end=(0.7, 1)), **ink(0.55, ramp.deep)),
        circle(0, 0, radius * 0.42, ramp.dark),
    )


def lumpy(radius, lobes, chance):
    """A cloud's outline that stays within about the radius. `chance` is a `Random`."""
    turn = chance.uniform(0, 360)
    points = [
        polar(radius * chance.uniform(0.74, 0.86), turn + (lobe + chance.uniform(-0.24, 0.24)) * 360 / lobes)
        for lobe in range(lobes)
    ]
    arcs = (
        f"A{math.dist(start, end) * 0.6:.2f} {math.dist(start, end) * 0.6:.2f} 0 0 1 {end[0]:.2f} {end[1]:.2f}"
        for start, end in zip(points, points[1:] + points[:1])
    )
    return f"M{points[0][0]:.2f} {points[0][1]:.2f}{''.join(arcs)}Z"
