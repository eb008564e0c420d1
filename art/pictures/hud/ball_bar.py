"""The ball bar and its icons. The game writes the counts into the places left blank."""

from kit.carpentry import field, plank
from kit.catalogue import add, picture
from kit.figures import bouncy_ball, crew_ball, heavy_ball, tiny_bomb
from kit.figures.shapes import WHITE, disc, ink, slab, sparkle
from kit.palette import BRASS, CREW, DARK_WOOD, HOLD, OUTLINE, SEA, STEEL, WOOD
from kit.svg import circle, group, linear, lit, path, place, radial

POWER_UPS = {
    "bouncy-ball": place(0, 0, bouncy_ball(), scale=0.86),
    "metal-ball": place(0, 0, heavy_ball(), scale=0.49),
    "tiny-bomb": place(-0.6, -1.6, tiny_bomb(), scale=0.78),
}


@picture("balls-header.png", 176, 27)
def bar():
    return group(plank(0.6, 0.6, 174.8, 25.8, DARK_WOOD, seed=3, radius=6), field(2.6, 2.4, 26.4, 21.6, radius=4.4))


def medallion(motif, chosen):
    if not chosen:
        return group(
            circle(0, 0, 13.6, linear(STEEL.base, STEEL.dark), **ink(1.2)),
            motif,
            circle(0, 0, 13.2, HOLD.deep, opacity=0.24),
        )
    return group(
        circle(0, 0, 16.5, radial((0.86, CREW.light), (1, CREW.base, 0))),
        circle(0, 0, 13.6, radial(WHITE, SEA.light, SEA.base)),
        path(disc(13.7), **ink(3.1, BRASS.deep)),
        path(disc(13.7), **ink(2.1, linear(WHITE, CREW.base, CREW.dark, end=(0.6, 1)))),
        motif,
        sparkle(-10, -10, 4.4),
    )


def power_up_icon(motif, chosen):
    # Wide enough for a three-digit count, centred on x 24 as the game sets it.
    badge = slab(12.2, 22.6, 21.6, 15, 5.4)
    return group(
        place(17, 17, medallion(motif, chosen)),
        path(badge, **ink(2.2)),
        path(badge, linear(OUTLINE, DARK_WOOD.dark), **ink(0.9, lit(BRASS) if chosen else WOOD.dark)),
    )


def crew_icon(chosen):
    return place(16.5, 16.5, medallion(place(0, 0, crew_ball("grin" if chosen else "calm"), scale=0.93), chosen))


add("normal-ball.png", 33, 33, crew_icon, chosen=False)
add("normal-ball-active.png", 33, 33, crew_icon, chosen=True)
for name, motif in POWER_UPS.items():
    add(f"{name}-inactive.png", 35, 40, power_up_icon, motif, chosen=False)
    add(f"{name}-active.png", 35, 40, power_up_icon, motif, chosen=True)
