"""Long runs of planking that follow a curve: the inside of the hold and the ship's side."""

from random import Random

from kit.brush import strip, curve, taper
from kit.palette import mix
from kit.svg import circle, ellipse, group, path, stroke


def planking(ramp, height_at, rows, left, right, seed, length=150):
    """`height_at(x, row)` is the y of the seam above a row, and takes fractions of a row as well."""
    random = Random(seed)
    planks = []
    for row in range(rows):
        start = left - random.uniform(0.1, 0.9) * length
        while start < right:
            end = start + random.uniform(0.75, 1.3) * length
            planks.append(_plank(ramp, lambda x, depth: (x, height_at(x, row + depth)), start, end, random))
            start = end
    return group(planks)


def _plank(ramp, point, start, end, random):
    def line(depth):
        return [point(start + (end - start) * step / 4, depth) for step in range(5)]

    face = strip(line(0), line(1))
    colour = mix(ramp.base, random.choice((ramp.light, ramp.dark)), random.uniform(0, 0.42))
    nails = [point(x, depth) for x in (start + 4, end - 4) for depth in (0.3, 0.72)]
    return group(
        path(face, colour),
        path(strip(line(0.74), line(1)), ramp.dark, opacity=0.3),
        path(strip(line(0.03), line(0.12)), ramp.light, opacity=0.55),
        [_grain(ramp, point, start, end, random) for _ in range(11)],
        _knot(ramp, colour, *point(random.uniform(start + 20, end - 20), 0.5)) if random.random() < 0.3 else None,
        [circle(x + 0.35, y + 0.35, 0.9, ramp.light) + circle(x, y, 0.85, ramp.deep, opacity=0.8) for x, y in nails],
        path(face, stroke=ramp.deep, stroke_width=1, stroke_opacity=0.7),
    )


def _grain(ramp, point, start, end, random):
    reach = (end - start) * random.uniform(0.2, 0.6)
    x, depth = random.uniform(start, end - reach), random.uniform(0.16, 0.88)
    controls = [point(x + reach * step / 3, depth + random.uniform(-0.09, 0.09)) for step in range(4)]
    colour = random.choice((ramp.deep, ramp.dark, ramp.light))
    return taper(controls, colour, 0, belly=random.uniform(0.4, 1), opacity=random.uniform(0.2, 0.42))


def _knot(ramp, colour, x, y):
    flow = (curve([(x - 17, y + side * 0.6), (x, y + side * 3.6), (x + 17, y + side * 0.6)]) for side in (-1, 1))
    return group(
        ellipse(x, y, 5, 2.2, colour, stroke=ramp.deep, stroke_width=0.5),
        ellipse(x, y, 2.2, 1, ramp.deep),
        [stroke(line, ramp.deep, 0.4) for line in flow],
        opacity=0.45,
    )
