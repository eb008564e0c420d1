"""The three power-ups: the bouncy ball (27 across), the heavy ball (48) and the tiny bomb (32 with its fuse)."""

from ..carpentry import rivet
from ..palette import BOUNCY, BRASS, CREAM, CREW, DEVIL, ORANGE, OUTLINE, ROPE, STEEL, Ramp
from ..svg import circle, group, path, place, radial, stroke
from .features import blush, eye, lolling_tongue, mouth
from .shapes import WHITE, cord, drum, gloss, ink, mirrored, sphere, star

CAST_IRON = Ramp("#aab6d0", "#626e8e", "#363d57", "#161a28")
RUBBER = BOUNCY._replace(light="#9cf58c", base="#3fcf5c")
GUNPOWDER = Ramp("#8f8bb8", "#47446b", "#26243f", "#100f1e")


def bouncy_ball():
    swirl = "M-15-1Q-6-11 13-8.4L11-10.4Q-6-13-15-4Z"
    stripes = [place(0, 0, path(swirl, CREW.light, **ink(0.4, BOUNCY.dark)), rotate=turn) for turn in (0, 180)]
    return group(
        sphere(13.5, RUBBER, stripes, stroke("M-10.6-.6Q-10.4-3.4-8.8-5.2", WHITE, 1.3, opacity=0.85)),
        place(-3.9, -2.2, eye(3.2, 3.8, (0.5, -0.3), iris=BOUNCY.dark, pupil=0.58)),
        place(3.9, -2.8, eye(3.9, 4.6, (-0.3, 0.2), iris=BOUNCY.dark, pupil=0.5)),
        place(0, 4.4, mouth(5.8, 2.2, 4), place(1.6, 2.2, lolling_tongue(2, 3.6), rotate=-14), rotate=-8),
    )


def heavy_ball():
    shine = stroke("M-9-19.4Q-5.6-21.2-2-21.2", WHITE, 1.7, opacity=0.7)
    return group(sphere(24, CAST_IRON, _dents(), _helmet_band(), shine), _stern_eyes(), _iron_jaw())


def _dents():
    pits = (15, 6, 1.5), (17.5, 2.4, 0.8), (-17, 7, 1.1), (7, -20, 1), (-14, 11.5, 0.7)
    dent = circle(0.25, 0.35, 1, CAST_IRON.light, opacity=0.5), circle(0, 0, 1, CAST_IRON.dark)
    return [place(x, y, dent, scale=size) for x, y, size in pits]


def _helmet_band():
    band = "M-25-5Q0-17 25-5V-11Q0-23-25-11Z"
    return group(
        place(0, 1.6, path(band, CAST_IRON.deep, opacity=0.4)),
        path(band, radial(STEEL.light, STEEL.base, STEEL.dark, centre=(0.3, 0.2), radius=0.7), **ink(0.9)),
        [rivet(x, -14 + 6 * (x / 25) ** 2, 1.25, BRASS) for x in (-16.5, -8.5, 0, 8.5, 16.5)],
    )


def _stern_eyes():
    style = {"look": (0.3, 0.45), "lid": 0.36, "skin": CAST_IRON.dark, "pupil": 0.5, "line": 1}
    eyes = [place(side * 7.6, -1, eye(5.3, 5, slant=-side * 15, **style)) for side in (-1, 1)]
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
    collar = drum(-3.4, -15, 6.8, 5, BRASS, 1.1, line=0.9)
    fuse = "M3.4-10Q4.4-15.4 8-13.6T11.4-11.4"
    return group(
        cord(fuse, ROPE.base, 1.5, 0.65),
        stroke(fuse, ROPE.deep, 1.5, stroke_dasharray="0.4 1.2", stroke_linecap="butt"),
        place(0, 3.5, collar, rotate=14),
        place(0, 3.5, sphere(12.5, DEVIL if lit else GUNPOWDER), gloss(12.5), _bomb_face(lit)),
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
