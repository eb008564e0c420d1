"""Stars, sparkles, rays and the other flourishes of a panel."""

from random import Random

from kit.brush import glow
from kit.figures.shapes import ink, polar
from kit.palette import BLUE, BRASS, CREAM, CREW, GREEN, ORANGE, OUTLINE, VIOLET, Ramp, mix
from kit.svg import circle, group, linear, place, polygon, rect, stroke

GOLD = Ramp("#fffbd0", CREW.base, ORANGE.base, ORANGE.deep)
FESTIVE = (CREW, GREEN, ORANGE, BLUE, VIOLET)


def star(x, y, radius, ramp=GOLD, rotate=0, gloss=1):
    """A faceted star. `radius` reaches the tips, outline included."""
    points = [polar(4.5 if step % 2 else 8.4, 36 * step - 90) for step in range(10)]
    rounding = {"stroke_linejoin": "round"}
    paint = linear(ramp.light, ramp.base, ramp.dark, end=(0.5, 1))
    facets = (polygon([(0, 0), points[tip], points[tip + 1]], ramp.dark, opacity=0.45) for tip in range(0, 10, 2))
    return place(
        x,
        y,
        polygon(points, OUTLINE, stroke=OUTLINE, stroke_width=3.2, **rounding),
        polygon(points, paint, stroke=paint, stroke_width=1.5, **rounding),
        facets,
        stroke("M-6.5 -2.3L-2.5 -3.2L-.5 -6.8", "#fff", 0.9, opacity=0.85 * gloss),
        scale=radius / 10,
        rotate=rotate,
    )


def rays(x, y, radius, colour="#fff", opacity=0.2, count=16):
    half = 90 / count
    bearings = (360 * ray / count for ray in range(count))
    wedges = (polygon([(0, 0), polar(radius, b - half), polar(radius, b + half)], colour) for b in bearings)
    return place(x, y, wedges, opacity=opacity)


def confetti(x, y, width, height, count, seed):
    chance = Random(seed)

    def scrap(column):
        ramp = chance.choice(FESTIVE)
        colour = mix(ramp.light, ramp.base, 0.6)
        shapes = (
            rect(-2.4, -1.3, 4.8, 2.6, colour, rx=0.5),
            circle(0, 0, 1.6, colour),
            stroke("M-5 0q1.7 -3.4 3.4 0t3.4 0t3.4 0", colour, 1.3),
        )
        spot = x + width * (column + chance.random()) / count, y + chance.uniform(0, height)
        return place(*spot, chance.choice(shapes), rotate=chance.uniform(0, 180))

    return group(scrap(column) for column in range(count))


def bulb(x, y, radius):
    return group(
        glow(x, y, radius * 2.4, CREW.light, 0.8),
        circle(x, y, radius, CREAM, stroke=BRASS.dark, stroke_width=0.5),
    )


def pointer(d, tip, heading, ramp=GOLD, width=7):
    """A bold arrow along the path `d`, whose head stands on `tip` and points `heading` degrees clockwise of right."""

    def head(fill, **edge):
        corners = (-2, -width * 1.3), (width * 1.7, 0), (-2, width * 1.3)
        return place(*tip, polygon(corners, fill, **edge), rotate=heading)

    return group(
        stroke(d, OUTLINE, width + 2.8),
        head(OUTLINE, **ink(2.8)),
        stroke(d, ramp.base, width),
        head(ramp.base),
        place(-width * 0.16, -width * 0.16, stroke(d, ramp.light, width * 0.28)),
    )


def trail(d, colour=CREAM, width=2.2):
    """The dotted path of something in flight."""
    return stroke(d, colour, width, stroke_dasharray=f"0.1 {width * 2.3:.1f}")
