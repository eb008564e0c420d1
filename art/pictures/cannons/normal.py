"""The ship's cannon, taken apart as the game moves it."""

from kit.carpentry import rivet
from kit.catalogue import add, add_centred
from kit.figures.cannon import RAIL_HEIGHT, barrel, cannon_rail, helm, middle_cog, mounting_plate, rear_cog
from kit.figures.shapes import ink, slab, solid, tube
from kit.figures.timber import grain
from kit.palette import BRASS, IRON, STEEL, WOOD
from kit.svg import group, lit, path, place

from .firing import flash, smoke, tilted

SHOT = (
    (barrel(),),
    (barrel(recoil=5, bulge=1),),
    (barrel(recoil=7, bulge=-0.3), flash(32, 23.5, 15)),
    (barrel(recoil=9, bulge=0.2), smoke((37, -10, 6.5), (37, 10, 6), (43, 0, 9)), flash(30, 15, 10)),
    (barrel(recoil=5), smoke((40.5, -6, 6), (41, 6, 5.4), (46, 0, 6), opacity=0.85)),
    (barrel(recoil=1.5), smoke((44.5, -3, 3.6), (48.5, 1, 4), opacity=0.6)),
)


def shelf():
    board = slab(0.6, 0.6, 48.8, 5.2, 2)
    return group(
        solid("M12 5H49.4V10.4H30Q24 6.6 12 7Z", lit(IRON), depth=0.4, shine=0.2, line=0.9),
        solid(board, lit(WOOD), place(0, 6, grain(0, 0, 6, 50, WOOD), rotate=-90), depth=0.6, line=1),
        path(slab(0.6, 0.6, 5, 5.2), tube(BRASS), **ink(0.9)),
        [rivet(x, 3.2, 0.8, BRASS) for x in (14, 28)],
    )


def cradle():
    """The seasonal shelf dips to hold the waiting ball."""
    shape = "M.6 2Q.6 .6 2.4 .6H7.6Q17 9 26.4 .6H49.4V10.4H34Q31 8.4 26 9.4Q8 12 3.4 6Q.6 5 .6 2Z"
    return solid(shape, lit(STEEL), [rivet(x, 3.4, 1, BRASS) for x in (4.4, 30)], shade=IRON.deep, depth=1, line=1)


for frame, parts in enumerate(SHOT, 1):
    add_centred(f"cannon-{frame}.png", 80, 80, tilted, *parts)

add_centred("cannon-circle-1.png", 30, 30, helm)
add_centred("cannon-circle-2.png", 40, 40, middle_cog)
add_centred("cannon-circle-3.png", 30, 30, rear_cog)
add_centred("cannon-circle-4.png", 51, 51, mounting_plate)
add("ball-stand-2.png", 48, RAIL_HEIGHT, place, 25, RAIL_HEIGHT, cannon_rail())
add("ball-stand.png", 50, 11, shelf)
add("ball-stand-s1.png", 50, 11, cradle)
add_centred("cloud.png", 23, 40, smoke, (2, -11, 7), (-2, -1, 8.5), (1, 10, 9))
