"""The edges of the field: the two posts and the floor of each mode."""

from random import Random

from kit.brush import GROUND, WIDTH, scatter, shadowed, specks, taper
from kit.carpentry import grain, plank, rivet, rope
from kit.catalogue import add, picture
from kit.figures.shapes import cord, ink, sparkle, tube
from kit.palette import BLUE, DARK_WOOD, IRON, OUTLINE, PAPER, SNOW, VIOLET, WOOD, Ramp
from kit.svg import circle, ellipse, group, linear, path, place, polygon, rect, rounded, stroke

POST_WIDTH = 15
FLOOR_HEIGHT = 32
POST = Ramp("#c98a4a", "#96582a", "#68391b", "#3c1e0c")
EARTH = Ramp("#70507a", "#46304f", "#32213d", "#1c1226")
NIGHT_GRASS = Ramp("#a9c968", "#5f8f4a", "#38603f", "#1c3530")


def _strap(y):
    return group(
        rect(0, y + 11, POST_WIDTH, 2.5, OUTLINE, opacity=0.35),
        rect(-1, y, POST_WIDTH + 2, 11, tube(IRON, upright=True), **ink(0.9)),
        stroke(f"M0 {y + 1.2}h{POST_WIDTH}", "#fff", 0.6, opacity=0.35),
        [rivet(x, y + 5.6, 1.5) for x in (4.4, 10.6)],
    )


def _lashing(y):
    turns = (rope([(-2, y + turn * 3.8 + 1), (POST_WIDTH + 3, y + turn * 3.8 - 1)], 3.2) for turn in range(4))
    return group(rect(0, y + 12, POST_WIDTH, 4, OUTLINE, opacity=0.35), turns)


def _post(height, seed, lashed_at):
    """Its fittings are counted from the foot, so that the tall posts match the short ones."""
    storeys = range(height, 0, -GROUND)
    return group(
        rect(0, 0, POST_WIDTH, height, tube(POST, upright=True)),
        place(
            POST_WIDTH,
            0,
            grain(0, 0, height, POST_WIDTH, POST, seed),
            grain(0, 0, height, POST_WIDTH, POST, -seed - 9),
            rotate=90,
        ),
        [(_strap(foot - 24), _strap(foot - 236), _lashing(foot - lashed_at)) for foot in storeys],
        stroke(f"M.6 0V{height}M{POST_WIDTH - 0.6} 0V{height}", OUTLINE, 1.2),
    )


for side, seed, lashed_at in (("left", 1, 150), ("right", 2, 126)):
    add(f"{side}-wall.png", POST_WIDTH, GROUND, _post, GROUND, seed, lashed_at)
    add(f"{side}-wall-mainlevel.png", POST_WIDTH, 608, _post, 608, seed, lashed_at)


def _ground_line(colour=OUTLINE):
    return rect(0, 0, WIDTH, 1.2, colour)


@picture("platform.png", WIDTH, FLOOR_HEIGHT)
def deck():
    """The deck's edge, on the beam that carries it."""
    joists = (
        group(
            plank(x - 8, 8, 16, 15, WOOD._replace(base=POST.base), x, upright=True, edge=0.9), rivet(x, 16.5, 2, IRON)
        )
        for x in range(48, WIDTH, 96)
    )
    return group(
        rect(0, 0, WIDTH, FLOOR_HEIGHT, DARK_WOOD.deep),
        [plank(x, 9, 192, 12, POST, x, edge=0.7) for x in range(-144, WIDTH, 192)],
        [plank(x, 21, 192, 12, DARK_WOOD, x, edge=0.7) for x in range(-96, WIDTH, 192)],
        shadowed(1.5, 1.5, 1, 0.5, joists),
        rect(0, 10, WIDTH, 6, linear((0, OUTLINE, 0.55), (1, OUTLINE, 0))),
        [plank(x, 0.6, 96, 10, WOOD, x + 5, edge=0.9) for x in range(0, WIDTH, 96)],
        [circle(x + dx, 5.8, 0.9, WOOD.deep) for x in range(0, WIDTH + 1, 96) for dx in (-5, 5)],
        rect(0, 1.2, WIDTH, 1.1, "#ffd896", opacity=0.8),
        _ground_line(),
    )


def _fringe(seed, depth, step, tuft):
    """A layer that hangs from the ground line; `tuft(width, drop)` is the path data of one lobe of its lower edge."""
    random, x, lobes = Random(seed), 0, ""
    while x < WIDTH + step:
        width = step * random.uniform(0.6, 1.4)
        lobes += tuft(width, random.uniform(2, 7))
        x += width
    return f"M-4 -2V{depth}{lobes}V-2z"


def _stones(seed, ramp, top):
    return [
        ellipse(x, y, 2 + size * 5, 1.4 + size * 2.4, rounded(ramp), **ink(0.6, ramp.deep))
        for x, y, size in scatter(seed, 34, 0, top, WIDTH, FLOOR_HEIGHT - top)
    ]


def _bone():
    knobs = "M-8-1.4h.1M-8 1.4h.1M8-1.4h.1M8 1.4h.1"
    return group(stroke(knobs, EARTH.deep, 4.8), cord("M-8 0H8", PAPER.base, 2.2, 0.7), stroke(knobs, PAPER.base, 3.4))


def _skull():
    return group(
        path("M-6 1Q-7-7 0-7T6 1L3.5 3v3h-7v-3z", PAPER.base, **ink(0.8, EARTH.deep)),
        [circle(x, -0.8, 1.7, EARTH.deep) for x in (-2.6, 2.6)],
        stroke("M-1.2 4v2M1.2 4v2M0 1.6v.4", EARTH.deep, 0.7),
    )


@picture("platform-halloween.png", WIDTH, FLOOR_HEIGHT)
def grave_earth():
    def blade(width, drop):
        return f"q1 {drop * 0.7:.1f} {width * 0.6:.1f} {drop:.1f}q0 {-drop * 0.6:.1f} {width * 0.4:.1f} {-drop:.1f}"

    roots = (
        taper([(x, 4), (x - 8, 14), (x + 9, 16), (x + size * 16 - 8, 28)], EARTH.light, 2.2, opacity=0.6)
        for x, _, size in scatter(3, 12, 0, 0, WIDTH, 0)
    )
    bones = (place(x, y, _bone(), rotate=turn) for x, y, turn in ((128, 23, 16), (262, 22, -20), (402, 24, 8)))
    turf = path(
        _fringe(2, 6, 5, blade),
        linear(NIGHT_GRASS.base, NIGHT_GRASS.base, NIGHT_GRASS.dark),
        **ink(0.7, NIGHT_GRASS.deep),
    )
    return group(
        rect(0, 0, WIDTH, FLOOR_HEIGHT, linear(EARTH.base, EARTH.base, EARTH.deep)),
        specks(5, 200, (0, 8, WIDTH, 24), VIOLET.light, 0.9, 0.3),
        roots,
        _stones(7, EARTH, 15),
        group(bones, place(330, 22, _skull(), rotate=-14), opacity=0.75),
        shadowed(0.5, 2, 1, 0.55, turf),
        rect(0, 1.2, WIDTH, 1.3, NIGHT_GRASS.light),
        _ground_line(EARTH.deep),
    )


@picture("platform-christmas.png", WIDTH, FLOOR_HEIGHT)
def snow_bank():
    def lobe(width, drop):
        down = f"c{width * 0.3:.1f} 0 {width * 0.2:.1f} {drop:.1f} {width / 2:.1f} {drop:.1f}"
        return down + f"s{width * 0.2:.1f} {-drop:.1f} {width / 2:.1f} {-drop:.1f}"

    ice = Ramp("#b5e0f7", "#76b4e0", "#4f8cc4", "#2f5f98")
    blocks = (
        rect(x + 0.6, y, 38.8, 11, linear(ice.light, ice.base, ice.dark, end=(0.3, 1)), rx=2.5)
        + stroke(f"M{x + 8} {y + 8}l4-5M{x + 13} {y + 8}l2-2.5", "#fff", 0.9, opacity=0.5)
        for y, start in ((10, -20), (22, 0))
        for x in range(start, WIDTH, 40)
    )
    icicles = (
        polygon([(x - 1.8, 9), (x + 1.8, 9), (x, 19 + size * 8)], "#eaf8ff", **ink(0.4, ice.dark))
        for x, _, size in scatter(6, 40, 0, 0, WIDTH, 0)
    )
    snow = path(_fringe(4, 10, 30, lobe), linear((0.3, "#fff"), (1, SNOW.dark)), **ink(0.7, ice.dark))
    return group(
        rect(0, 0, WIDTH, FLOOR_HEIGHT, ice.deep),
        blocks,
        shadowed(0.5, 2, 1, 0.45, icicles, snow, colour=BLUE.deep),
        [sparkle(x, y, 1 + size, SNOW.deep) for x, y, size in scatter(2, 26, 0, 4, WIDTH, 5)],
        _ground_line(ice.deep),
    )
