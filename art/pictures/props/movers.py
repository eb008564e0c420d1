"""The seasons' moving obstacles: the bars that turn about a pin, and the brooms."""

from kit.catalogue import add_centred
from kit.figures.shapes import WHITE, around, bolt, cord, disc, drum, filling, ink, mirrored, slab, solid, tube, within
from kit.figures.timber import grain
from kit.palette import BERRY, BRASS, DARK_WOOD, GREEN, IRON, OUTLINE, ROPE, VIOLET, WOOD, Ramp
from kit.svg import circle, group, linear, lit, path, place, rect, stroke

BONE = Ramp("#fffdf2", "#efe5c8", "#c4b48e", "#857452")
STRAW = Ramp("#ffe9a0", "#e6bb58", "#b5842f", "#73501a")


def pin(ramp):
    return group(solid(disc(7.3), lit(ramp), depth=0.7), bolt(0, 0, 4, BRASS))


def bone():
    """30 long, about the origin."""
    shape = (
        "M0-13C2-16.6 7.4-15.6 7.4-11.6Q7.4-9 5-7.4Q3.8 0 5 7.4Q7.4 9 7.4 11.6C7.4 15.6 2 16.6 0 13"
        "C-2 16.6-7.4 15.6-7.4 11.6Q-7.4 9-5 7.4Q-3.8 0-5-7.4Q-7.4-9-7.4-11.6C-7.4-15.6-2-16.6 0-13Z"
    )
    marks = stroke("M0-13v3.4M0 13V9.6M4.4-3 1.6-1.8 2.4 0M-1.8 1v4", BONE.deep, 0.5)
    return solid(shape, linear(BONE.light, BONE.base, end=(1, 0)), marks, shade=BONE.deep, line=1.1)


def bone_bar():
    lashing = [cord(f"M-6.2 {y}l12.4-1", ROPE.dark, 1.4, 0.55) for y in (31, 33, 35)]
    spine = drum(-6.2, -58, 12.4, 116, DARK_WOOD)
    return group(spine, [place(0, y, bone()) for y in (-48, -17.4, 17.4, 48)], around(2, lashing), pin(IRON))


def candy_bar():
    twist = stroke("M-10 0l20-13", BERRY.base, 5.6), stroke("M-10 8l20-13", GREEN.dark, 1.3)
    stripes = [place(0, y, twist) for y in range(-64, 80, 16)]
    glaze = rect(-5, -58, 2, 116, WHITE, rx=1, opacity=0.65)
    return group(solid(filling(16, 128, 5), WHITE, stripes, glaze, shade=BERRY.deep, depth=2.6), pin(GREEN))


def bristles():
    tips = "L-5 29.6-3.6 31.4-1.4 29.8.4 31.4 2.6 29.6 4.4 31.4 5.6 29.8 7.4 31"
    shape = f"M-4.6-4Q-7.6 2-7.4 14V31{tips}V14Q7.6 2 4.6-4Z"
    tones = STRAW.deep, STRAW.light, STRAW.dark
    straws = [stroke(f"M{x * 0.6}-3Q{x * 1.1} 8 {x} 31", tones[x % 3], 0.5) for x in range(-6, 7)]
    return solid(shape, tube(STRAW, upright=True), straws, shade=STRAW.deep, depth=0.6, shine=0.2, line=1)


def broom(handle, ramp, wrapping, tie):
    return group(
        path(handle, tube(ramp, upright=True)),
        within(handle, grain(-8, -32, 16, 32, ramp), wrapping),
        path(handle, **ink(1.1)),
        bristles(),
        tie,
    )


def witch_broom():
    handle = "M-3.6 0Q-2-9-5-16Q-7.6-24-6.4-29Q-4-32.6 2-31Q7.6-30.4 7-26Q5-23.4 1.4-24Q1-20 3-15Q5.4-8 3.6 0Z"
    bands = [drum(-w, y, 2 * w, 3.6, VIOLET, 1.4, line=0.8) for y, w in ((-5.6, 6), (4, 7.4))]
    buckle = rect(-2, 3.4, 4, 4.8, rx=0.6, **ink(1, BRASS.base))
    return broom(handle, WOOD, circle(-2, -26.6, 1.3, OUTLINE, opacity=0.6), (bands, buckle))


def bow():
    """15 across, about its knot."""
    return group(
        mirrored(
            path("M0 0 2 9.6 3.8 7.4 6.4 8.4Z", BERRY.dark, **ink(0.7)),
            path("M0 0Q5-6.4 7.2-3.6Q8.2 0 7 3Q4 3.8 0 0Z", lit(BERRY), **ink(0.7)),
            stroke("M1.6-.2 4.6-1", BERRY.deep, 0.6),
        ),
        circle(0, 0, 1.9, lit(BERRY), **ink(0.7)),
    )


def ribboned_broom():
    twist = stroke("M-6 0l12-6", GREEN.dark, 3), stroke("M-6 0l12-6", GREEN.light, 0.7)
    ribbon = [place(0, y, twist) for y in range(-24, 4, 8)]
    cap = drum(-7.2, -31.4, 14.4, 5, BRASS, 2.4)
    return broom(slab(-4.4, -30, 8.8, 30), WOOD, ribbon, (cap, place(0, -2.4, bow())))


add_centred("rotate-bones.png", 16, 128, bone_bar)
add_centred("rotate-bones-christmas.png", 16, 128, candy_bar)
add_centred("broom.png", 16, 64, witch_broom)
add_centred("broom-christmas.png", 16, 64, ribboned_broom)
