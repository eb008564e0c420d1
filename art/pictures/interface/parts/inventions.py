"""The made-up games of the promotion pages. Each toy is about 100 pixels across, centred on the origin."""

from random import Random

from kit.brush import glow
from kit.figures.extras import gull
from kit.figures.features import eye, mouth
from kit.figures.shapes import WHITE, cord, ink, mirrored, oval, slab, solid, sparkle
from kit.palette import BLUE, BRASS, CREAM, CREW, GREEN, ORANGE, OUTLINE, SEA, STEEL, VIOLET, WOOD
from kit.svg import circle, group, linear, lit, path, place, rounded, stroke

from .controls import CORAL
from .ornaments import FESTIVE
from .seaside import cloud, sea


def _face(x, y, scale=1):
    eyes = (place(side * 7, 0, eye(5, 6, (0.3, 0), line=1)) for side in (-1, 1))
    return place(x, y, eyes, place(0, 10, mouth(6.5, 2.6, 5, line=1)), scale=scale)


def _porthole(x, y, radius):
    return group(
        circle(x, y, radius, lit(BRASS), **ink(1.2)),
        circle(x, y, radius * 0.7, rounded(BLUE), **ink(0.9)),
        circle(x - radius * 0.25, y - radius * 0.25, radius * 0.16, WHITE),
    )


def balloon():
    envelope = "M-10 22C-52 -6 -38 -50 0 -50S52 -6 10 22Z"
    gores = path(oval(0, -14, 24, 38), CREAM), path(oval(0, -14, 9, 38), CORAL.base)
    return group(
        mirrored(stroke("M9 22L8 36", OUTLINE, 1.2)),
        solid(envelope, rounded(CORAL), gores, depth=4),
        solid("M-11 35H11L8 50H-8Z", lit(WOOD), stroke("M-11 40H11M-11 45H11M-4 35V50M4 35V50", WOOD.deep, 0.7)),
        _face(0, -20, 1.2),
    )


def submarine():
    return group(
        cord("M0 -28V-42H11", STEEL.base, 5, 1.2),
        solid(slab(-14, -32, 28, 18, 5), lit(ORANGE)),
        solid("M-40 2L-54 -14Q-59 2 -54 18Z", lit(BRASS)),
        solid(oval(0, 4, 46, 26), rounded(ORANGE), stroke("M-30 -20Q-37 4 -30 28", ORANGE.deep, 1), depth=4),
        _porthole(-19, 4, 7),
        _porthole(-1, 4, 7),
        _face(25, -1),
    )


def rocket():
    body = "M0 -54Q30 -24 17 26H-17Q-30 -24 0 -54Z"
    return place(
        0,
        0,
        path("M-11 26Q-16 44 0 60Q16 44 11 26Z", linear(CREW.light, ORANGE.base), **ink(1.2)),
        mirrored(solid("M17 2Q36 12 32 38L14 24Z", lit(CORAL))),
        solid(body, lit(STEEL._replace(light=WHITE)), path("M-30 -60H30V-30Q0 -38 -30 -30Z", CORAL.base), depth=3),
        _face(0, -14),
        _porthole(0, 14, 6),
        rotate=28,
    )


def snail():
    body = "M-50 36Q-30 22 14 22Q14 -14 32 -14T48 14Q48 38 24 38Z"
    whorl = "M-12 2a3 3 0 0 1 6 0a8 8 0 0 1 -16 0a14 14 0 0 1 28 0a20 20 0 0 1 -40 0"
    feeler = cord("M5 -10L10 -28", CREW.base, 2.4, 1) + circle(10, -29, 3.6, CREW.base, **ink(1))
    return group(
        place(32, 0, mirrored(feeler)),
        solid(body, lit(CREW), depth=3),
        solid(oval(-13, 0, 31, 31), rounded(VIOLET), stroke(whorl, VIOLET.deep, 2), depth=4),
        _face(33, 2, 0.85),
    )


def lighthouse():
    bands = (path(f"M-30 {y}L30 {y - 8}v13L-30 {y + 13}Z", CORAL.base) for y in (-14, 30))
    return group(
        mirrored(path("M0 -32L90 -54V-14Z", linear((0, CREW.light, 0.8), (1, CREW.light, 0), end=(1, 0)))),
        glow(0, -32, 30, CREW.light, 0.9),
        solid(slab(-9, -41, 18, 18), CREW.light),
        solid("M-14 -40L0 -54L14 -40Z", lit(CORAL)),
        solid("M-14 -22H14L23 48H-23Z", CREAM, bands, depth=3),
        solid(slab(-18, -25, 36, 5), lit(STEEL)),
        solid("M-40 56Q-34 40 -18 44Q0 38 16 45Q34 40 42 56Z", lit(STEEL._replace(light=STEEL.dark))),
        _face(0, 6, 0.9),
    )


def kite():
    sail = solid("M0 -42L32 -10L0 42L-32 -10Z", lit(GREEN), path("M0 -42V42L-32 -10H32Z", CREW.base), depth=3)
    bow = "M-6 -4L6 4V-4L-6 4Z"
    bows = zip(((-14, 38), (-30, 44), (-46, 36)), FESTIVE)
    return group(
        stroke("M-4 28Q-20 50 -36 42T-60 44", OUTLINE, 1.2),
        (place(*spot, path(bow, ramp.base, **ink(0.9)), rotate=70) for spot, ramp in bows),
        place(6, -10, sail, _face(0, -12), rotate=15),
    )


def _scatter(width, height, count, seed):
    chance = Random(seed)
    return [(chance.uniform(0, width), chance.uniform(0, height), chance.uniform(0.5, 1.2)) for _ in range(count)]


def _hills(width, height, far, near):
    def ridge(level, sway, colour):
        return path(f"M0 {level}q.25 {-sway} .5 0t.5 0V1H0Z", colour)

    return place(0, 0, ridge(0.78, 0.16, far), ridge(0.88, -0.12, near), scale=(width, height))


def countryside(width, height):
    clouds = (cloud(x, y, size * height / 200) for x, y, size in _scatter(width, height * 0.6, 6, seed=3))
    return group(clouds, _hills(width, height, GREEN.light, GREEN.base))


def seabed(width, height):
    spots = _scatter(width, height, 26, seed=4)
    bubbles = (circle(x, y, size * 4, **ink(0.9, SEA.light), opacity=0.6) for x, y, size in spots)
    return group(bubbles, _hills(width, height, SEA.dark, BRASS.light))


def starfield(width, height):
    stars = (sparkle(x, y, size * 4, CREW.light) for x, y, size in _scatter(width, height * 0.8, 36, seed=5))
    return group(stars, _hills(width, height, VIOLET.base, VIOLET.light))


def coast(width, height):
    gulls = (gull(x, y, size * 0.8) for x, y, size in _scatter(width, height * 0.6, 8, seed=6))
    return group(gulls, sea(0, height * 0.78, width, height * 0.22))
