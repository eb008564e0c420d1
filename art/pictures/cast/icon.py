"""The application's icon: a sailor about to hit a devil, in a frame of brass."""

from kit.catalogue import add_centred
from kit.figures import crew_ball, devil
from kit.figures.shapes import WHITE, around, ink, slab, star, within
from kit.palette import BRASS, CREW, OUTLINE, SEA
from kit.svg import group, lit, path, place, radial

SIZE = 85.33  # 256 pixels once rendered


def icon():
    tile = slab(-39, -39, 78, 78, 17)
    rays = place(8, -4, around(12, path("M0 0 80-10V10Z", WHITE, opacity=0.13)))
    scene = group(
        rays,
        place(3, -3, path(star(11, 36, 21), CREW.light, **ink(0.9, CREW.dark))),
        place(15, -15, devil("shocked", look=(-0.9, 0.7)), scale=1.12, rotate=12),
        place(-14, 13.5, crew_ball("grin", look=(0.9, -0.6)), scale=1.74, rotate=-12),
    )
    return group(
        path(tile, radial(SEA.light, SEA.base, SEA.deep, centre=(0.5, 0.42), radius=0.8)),
        within(tile, scene),
        path(tile, **ink(5.6, OUTLINE)),
        path(tile, **ink(3.2, lit(BRASS))),
    )


add_centred("quobble-icon.png", SIZE, SIZE, icon)
