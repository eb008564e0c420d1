"""The main menu's layers, from the sky at the back to the floating board that carries the buttons."""

from kit.brush import HEIGHT, WIDTH, shadowed
from kit.carpentry import plank, ring, rivet, rope, sag
from kit.catalogue import picture
from kit.figures.extras import gull
from kit.figures.shapes import ink, slab, tube
from kit.palette import DARK_WOOD, IRON, ORANGE, OUTLINE, ROPE, Ramp
from kit.svg import ellipse, group, place, path, stroke

from . import seascape, ship, stores
from .seascape import FAIR

OVERHUNG_WIDTH = 510
BOARD_HEIGHT = 143
HORIZON = 140
DRIFTWOOD = Ramp("#fbe3b0", "#e6bf80", "#c0925a", "#7d5630")


@picture("main-menu-bg.png", WIDTH, HEIGHT)
def backdrop():
    clouds = ((30, 139, 150, 3), (190, 139, 110, 8), (350, 139, 190, 5), (470, 128, 110, 2))
    return group(
        seascape.sky(FAIR, WIDTH, HORIZON),
        seascape.sun(14, 16, 15),
        [seascape.cloud(FAIR, *cloud) for cloud in clouds],
        seascape.water(FAIR, WIDTH, HORIZON, HEIGHT),
        place(458, HORIZON + 1, seascape.island(FAIR), scale=0.5),
        [gull(*bird) for bird in ((226, 20, 0.7, 0), (326, 22, 0.55, 4), (412, 84, 0.5, 2))],
    )


@picture("main-menu-ship.png", OVERHUNG_WIDTH, HEIGHT)
def rocking_ship():
    feet = ((135, 11), (167, 11), (192, 19), (220, 11), (311, 18))
    shadows = (ellipse(x + 2, ship.DECK, reach, 2, OUTLINE, opacity=0.35) for x, reach in feet)
    return group(
        ship.hull(ship.short_rig(), ship.cargo(), shadows),
        seascape.waves(FAIR, OVERHUNG_WIDTH, 266, HEIGHT, 52, phase=14, near=0.2),
    )


def _pile(x, top):
    post = path(
        slab(x - 8, top, 16, BOARD_HEIGHT, 3), tube(DARK_WOOD._replace(light="#b87a42"), upright=True), **ink(1.2)
    )
    head = ellipse(x, top + 2, 8, 2.8, DRIFTWOOD.dark, **ink(1)) + ellipse(
        x, top + 2, 4, 1.2, **ink(0.4, DRIFTWOOD.deep)
    )
    return group(post, head, [rope(sag((x - 8, top + y), (x + 8, top + y), 1.5), 3) for y in (10, 13.6, 17.2)])


def _boarding(left, right, top, rows, seed):
    """Planks with ragged ends, nailed at both."""
    for row in range(rows):
        y, jut = top + row * 22, (4, -2, 2)[row % 3]
        yield plank(left - jut, y, right - left + jut + (1, 4, -2)[row % 3], 22, DRIFTWOOD, seed + row, radius=3)
        yield [rivet(x, y + 11, 1.6, IRON) for x in (left + 6, right - 6)]


@picture("main-menu-patiyu.png", OVERHUNG_WIDTH, BOARD_HEIGHT)
def button_board():
    return group(
        shadowed(
            2,
            3,
            2.5,
            0.5,
            _pile(44, 70),
            _pile(455, 70),
            _boarding(160, 338, 16, 3, seed=3),
            _boarding(52, 447, 82, 3, seed=11),
            place(478, 112, stores.life_ring(ORANGE.base), rotate=12),
        ),
        seascape.waves(FAIR, OVERHUNG_WIDTH, 115, BOARD_HEIGHT, 40, phase=5),
    )


@picture("ropemenu.png", 105, 187)
def sign_ropes():
    def hanger(x, drop, swing):
        end_x, end_y = x + swing, 115 + drop
        fray = (stroke(f"M{end_x} {end_y}q{dx * 0.3} 4 {dx} 7", OUTLINE, 2) for dx in (-3, 0, 3))
        strands = (stroke(f"M{end_x} {end_y}q{dx * 0.3} 4 {dx} 7", ROPE.light, 1) for dx in (-3, 0, 3))
        knot = rope([(end_x - 2.5, end_y - 1), (end_x + 3.5, end_y - 2)], 4.4)
        return group(rope([(x, 0), (x, 112), (end_x, end_y)], 3.6), fray, strands, knot, ring(x, 64, 4))

    return hanger(12, 9, -1) + hanger(93, 13, 1.5)
