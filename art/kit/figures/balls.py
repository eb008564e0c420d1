"""The three power-ups: the bouncy ball (27 across), the heavy ball (48) and the tiny bomb (32 with its fuse)."""

from ..palette import BOUNCY, BRASS, CREAM, CREW, DEVIL, IRON, ORANGE, OUTLINE, ROPE, STEEL, Ramp
from ..svg import circle, group, path, place, radial, stroke
from .features import blush, eye, lolling_tongue, mouth
from .shapes import WHITE, cord, gloss, ink, mirrored, rivet, slab, sphere, star, tube

CAST_IRON = Ramp("#aab6d0", "#626e8e", "#363d57", "#161a28")
RUBBER = BOUNCY._replace(light="#9cf58c", base="#3fcf5c")
GUNPOWDER = Ramp("#8f8bb8", "#47446b", "#26243f", "#100f1e")


def bouncy_ball():
    swirl = "M-15-1Q-6-11 13-8.4L11-10.4Q-6-13-15-4Z"
    stripes = [place(0, 0, path(swirl, CREW.light, **ink(0.4, BOUNCY.dark)), rotate=turn) for turn in (0, 180)]
    return group(
        sphere(13.5, RUBBER, stripes),
        place(-3.9, -2.2, eye(3.2, 3.8, (0.5, -0.3), iris=BOUNCY.dark, pupil=0.58)),
        place(3.9, -2.8, eye(3.9, 4.6, (-0.3, 0.2), iris=BOUNCY.dark, pupil=0.5)),
        place(0, 4.4, mouth(5.8, 2.2, 4), place(1.6, 2.2, lolling_tongue(2, 3.6), rotate=-14), rotate=-8),
    )


def heavy_ball():
    return group(sphere(24, CAST_IRON, _dents(), gloss(24, 0.5), _helmet_band()), _stern_eyes(), _iron_jaw())


def _dents():
    pits = (15, 6, 1.5), (17.5, 2.4, 0.8), (-17, 7, 1.1), (7, -20, 1), (-14, 11.5, 0.7)
    return [(circle(x + 0.3, y + 0.4, r, CAST_IRON.light, opacity=0.5), circle(x, y, r, CAST_IRON.dark)) for x, y, r in pits]


def _helmet_band():
    band = "M-25-5Q0-17 25-5V-11Q0-23-25-11Z"
    return group(
        place(0, 1.6, path(band, CAST_IRON.deep, opacity=0.4)),
        path(band, radial(STEEL.light, STEEL.base, STEEL.dark, centre=(0.3, 0.2), radius=0.7), **ink(0.9)),
        [rivet(x, -14 + 6 * (x / 25) ** 2, 1.25, BRASS) for x in (-16.5, -8.5, 0, 8.5, 16.5)],
    )


def _stern_eyes():
    eyes = [place(side * 7.6, -1, eye(5.3, 5, (0.3, 0.45), 0.36, -side * 15, CAST_IRON.dark, pupil=0.5, line=1)) for side in (-1, 1)]
    brow = path("M1-1.2 1.4-4.8Q8-8.6 14.6-7.6L14.8-4.2Q8-4 1-1.2Z", CAST_IRON.deep, **ink(0.8))
    return group(eyes, mirrored(brow, stroke("M2.6-4.4Q8-7.4 13.4-6.9", CAST_IRON.base, 0.7)))


def _iron_jaw():
    grit = "M-9 8.6Q0 6.2 9 8.6Q11.4 12 9.4 14.8Q0 13-9.4 14.8Q-11.4 12-9 8.6Z"
    return group(
        path(grit, CREAM, **ink(1.1)),
        path("M2 7.6 5.8 8V11L2 10.7ZM2 10.7 5.8 11", BRASS.base),
        stroke("M-10 11.6Q0 9.6 10 11.6M-5.8 8V14.2M-2 7.6V13.8M2 7.6V13.8M5.8 8V14.2", OUTLINE, 0.55),
        stroke("M-4 17.6Q0 16.8 4 17.6", CAST_IRON.deep, 0.9),
    )


def tiny_bomb(lit=False):
    """Its round body is centred on (0, 3.5), so that it stands on y 16."""
    collar = path(slab(-3.4, -15, 6.8, 5, 1.1), tube(BRASS, upright=True), **ink(0.9))
    fuse = "M3.4-10Q4.4-15.4 8-13.6T11.4-11.4"
    return group(
        cord(fuse, ROPE.base, 1.5, 0.65),
        stroke(fuse, ROPE.deep, 1.5, stroke_dasharray="0.4 1.2", stroke_linecap="butt"),
        place(0, 3.5, place(0, 0, collar, rotate=14), sphere(12.5, DEVIL if lit else GUNPOWDER), gloss(12.5), _bomb_face(lit)),
        lit and place(10.8, -11, _spark()),
    )


def _bomb_face(lit):
    if lit:
        eyes = [place(side * 3.9, -1.2, eye(3.5, 4.1, (0.6, -0.8), pupil=0.4)) for side in (-1, 1)]
        return group(eyes, place(0, 6, mouth(3.2, -1.2, 3.4)))
    eyes = [place(side * 3.8, -0.8, eye(3.1, 3.6, (0.5, 0.2), 0.24, -side * 18, GUNPOWDER.base)) for side in (-1, 1)]
    return group(blush(7.4, 3.6, 1.8, "#e87aa0", 0.45), eyes, place(0.3, 5, mouth(4.4, 1.8, 2.8, line=0.7), rotate=-9))


def _spark():
    return group(path(star(7, 4.4, 2), CREW.base, **ink(0.5, ORANGE.dark)), path(star(7, 2.5, 1.2, turn=-64), WHITE))
