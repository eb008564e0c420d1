"""Christmas: a snowy morning by the bay in which the ship lies frozen."""

from random import Random

from kit.brush import HEIGHT, WIDTH, crested, curve, glow, hazed, land, rimmed, scatter, specks, sunburst, taper
from kit.catalogue import picture
from kit.figures.shapes import star
from kit.palette import BLUE, BRASS, GREEN, ORANGE, SNOW, WOOD, Ramp, mix
from kit.svg import blur, circle, clip, ellipse, group, linear, lit, path, place, polygon, rect, stroke

from . import seascape, ship

AIR = "#d3e6f7"
SUNLIT = "#fffaf0"
NEEDLES = Ramp("#5fae98", "#3c8a80", "#2a6a70", "#1e4f5e")
BAUBLES = (BRASS.base, "#f08fa8", BLUE.base, ORANGE.light)
MORNING = seascape.FAIR._replace(cloud=Ramp("#fffdf6", "#fbf3f4", "#dfe2f6", "#cfd8f2"))


def _mountain(x, peak, half, seed):
    random, foot = Random(seed), 226

    def slope(end_x, wander):
        def point(share):
            return x + (end_x - x) * share**1.1 + random.uniform(-wander, wander), peak + (foot - peak) * share

        return [point(step / 8) for step in range(1, 9)]

    def spur(top_x, top_y):
        """The shaded flank of a ridge that runs down to the left."""
        reach = random.uniform(18, 32)
        steps = (0, 0), (-0.12, 0.4), (-0.42, 0.62), (-0.55, 1.2), (-0.18, 0.78), (0.16, 0.55)
        return polygon([(top_x + dx * reach, top_y + dy * reach) for dx, dy in steps], "#c3d3f1", opacity=0.75)

    left, ridge, right = slope(x - half, 5), slope(x + half * 0.12, 9), slope(x + half, 5)
    spurs = [spur(*point) for point in ridge[0:6:2]], [spur(edge_x + 9, edge_y - 3) for edge_x, edge_y in left[2:7:2]]
    outline = polygon([*left[::-1], (x, peak), *right], linear((0, "#fff8f0"), (0.9, "#dde9f8")))
    shade = polygon([*ridge[::-1], (x, peak), *right], linear((0, "#a9bfe8"), (0.9, "#c9dcf4")))
    return group(outline, group(spurs, clip_path=clip(outline)), shade)


def fir(dressed=False):
    """100 high, standing on its origin."""
    bough = "M0-36Q-9-13-30 0q8 4 14 0q7 6 16 1q9 5 16-1q6 4 14 0Q9-13 0-36z"
    snow = "M0-33Q-8-15-22-5q5 2 8-4q3 6 8 0q3-5 7-2q5 3 6-3q4 3 8 1Q5-22 0-33z"
    tiers = ((-8, 1.1), (-29, 0.9), (-49, 0.7), (-67, 0.52))
    layer = path(bough, linear(NEEDLES.light, NEEDLES.base, NEEDLES.deep, end=(1, 0.3)))
    layer += path(snow, linear((0.4, SUNLIT), (1, SNOW.dark), end=(1, 0)))
    bulbs = ((-20, -9), (3, -7), (22, -10), (-12, -30), (12, -29), (-6, -50), (9, -51), (0, -68))
    lights = (
        glow(x, y, 7, BRASS.light, 0.7)
        + circle(x, y, 2.5, BAUBLES[i % len(BAUBLES)])
        + circle(x - 0.8, y - 0.8, 0.7, "#fff")
        for i, (x, y) in enumerate(bulbs)
    )
    return group(
        ellipse(12, 1, 34, 3.5, SNOW.deep, opacity=0.35),
        rect(-3.5, -10, 7, 11, WOOD.dark),
        [place(0, y, layer, scale=(size, 0.45 + size / 2)) for y, size in tiers],
        dressed and (lights, glow(0, -94, 20, BRASS.light, 1), place(0, -94, path(star(5, 7, 3.2), lit(BRASS)))),
    )


def _cottage(wall):
    windows = (-9.2, -18), (8, -8), (17, -8)
    smoke = taper([(13, -33), (6, -46), (30, -52), (24, -72)], "#fff", 2, 8, opacity=0.75, filter=blur(1.2))
    return group(
        smoke,
        rect(10, -33, 6, 12, WOOD.dark),
        rect(9, -35, 8, 3, "#fff", rx=1.5),
        path("M-18 2v-16l11-13 11 13v16z", wall),
        rect(4, -14, 21, 16, mix(wall, BLUE.deep, 0.3)),
        path("M-7-29h23q7 8 12 16q-12 3-24 1z", SNOW.base),
        stroke("M-20-13L-7-28 5-13", "#fff", 3.4),
        path("M-10 2v-8q3-4 6 0v8z", WOOD.deep),
        [glow(x + 2, y + 2, 8, BRASS.base, 0.6) + rect(x, y, 4.4, 4.6, BRASS.light) for x, y in windows],
        path("M-24 3q6-6 13-2q8 2 16-1q12-3 26 3z", "#fff"),
    )


def snowman():
    def ball(y, radius):
        return rimmed(SNOW.dark, -radius * 0.28, -radius * 0.2, circle(0, y, radius, "#fff"), softness=0.8)

    return group(
        ellipse(8, 0, 22, 3, SNOW.deep, opacity=0.4),
        stroke("M-9-29l-13-9m4 3l-1-6M9-29l13-5m-4 1l4 3", WOOD.dark, 1.3),
        ball(-11, 14),
        ball(-28, 10.5),
        ball(-43, 8),
        stroke("M-7-36q7 4 14 0M4-35l2 10", GREEN.dark, 3.2),
        path("M-10-48v-2h4l-1-10H7L6-50h4v2z", BLUE.deep),
        [circle(x, y, 0.95, BLUE.deep) for x, y in ((-3, -45), (3, -45), (-1, -29), (-1, -24), (-1, -14))],
        path("M0-43.5l8 1.5-8 1.2z", ORANGE.base),
        stroke("M-3.5-40q3 2.4 6 .5", BLUE.deep, 0.7),
    )


def drift(skyline, shade):
    crest = ((mix(SUNLIT, SNOW.base, step / 6), 1.2 + step * 1.1) for step in range(6))
    slope = crested(land(skyline), linear((0.1, SNOW.base), (0.6, shade)), *crest)
    return stroke(curve(skyline), SNOW.deep, 6, opacity=0.5, filter=blur(2.5)) + slope


def _bay():
    cracks = stroke("M150 232h60M230 228h50M120 240h40M236 238h70M190 246h64", "#fff", 0.9, opacity=0.8)
    woods = (place(x, 222 + size * 3, fir(), scale=0.1 + size * 0.1) for x, _, size in scatter(4, 60, 0, 0, WIDTH, 0))
    return group(
        hazed("#bcd4ec", 0.72, woods),
        rect(0, 223, WIDTH, 50, linear("#dff1fa", "#a8d4ee")),
        cracks,
        ellipse(206, 236, 44, 3, SNOW.deep, opacity=0.35),
        hazed(AIR, 0.63, group(ship.afloat(200, 234, 0.16, pitch=-3), clip_path=clip(rect(0, 0, WIDTH, 234)))),
        path("M160 236q6-6 14-3q12-4 24 0q14-4 24-1q10-3 18 4z", "#fff"),
    )


def _village():
    homes = ((352, 238, 0.62, "#d99a6c"), (392, 229, 0.72, "#7fb0d8"), (316, 248, 0.5, "#e8c46c"))
    trees = ((28, 226, 0.42), (52, 230, 0.3), (96, 238, 0.24), (424, 222, 0.36), (372, 222, 0.26), (292, 250, 0.2))
    return group(
        drift([(-9, 218), (50, 226), (130, 246), (220, 256), (300, 245), (390, 222), (489, 212)], "#c6dcf2"),
        hazed(AIR, 0.52, [place(x, y, fir(), scale=size) for x, y, size in trees]),
        hazed(AIR, 0.42, [place(x, y, _cottage(wall), scale=size) for x, y, size, wall in homes]),
    )


def snowscape():
    peaks = ((250, 128, 110, 7), (30, 132, 110, 2), (440, 112, 120, 9), (345, 84, 135, 4), (128, 150, 90, 1))
    return group(
        rect(0, 0, WIDTH, HEIGHT, linear((0, "#b4d9f7"), (0.3, "#cde5fa"), (0.52, "#f6e6ee"), (0.66, "#ffeed8"))),
        sunburst(96, 84, 330, "#fff", 0.34),
        glow(96, 84, 130, "#fff7dc", 1),
        circle(96, 84, 17, "#fffef8"),
        group(
            [seascape.cloud(MORNING, *c) for c in ((206, 104, 96, 3), (430, 72, 84, 6), (44, 122, 70, 8))], opacity=0.8
        ),
        [_mountain(*peak) for peak in peaks],
        _bay(),
        _village(),
        drift([(-9, 256), (70, 260), (190, 276), (300, 274), (400, 262), (489, 256)], "#b4cfec"),
        hazed(AIR, 0.42, place(446, 270, fir(dressed=True), scale=1.2), place(20, 268, fir(), scale=0.95)),
        hazed(AIR, 0.35, place(140, 273, snowman(), scale=0.62)),
        specks(1, 170, (0, 0, WIDTH, HEIGHT), "#fff", 1.8, 0.95),
    )


@picture("christmas-playing-bg.png", WIDTH, HEIGHT)
def level_backdrop():
    return snowscape()
