"""The players and props of the two seasons, shared by their cards and their loading screens."""

from kit.brush import glow, shape
from kit.figures import crew_ball
from kit.figures.shapes import cord, ink, slab, solid
from kit.palette import BRASS, GREEN, ORANGE, VIOLET, WOOD, Ramp
from kit.svg import circle, ellipse, group, linear, lit, path, place, rect, stroke

from ..interface.parts.poses import RAISED, arms
from ..interface.parts.rigging import anchor
from . import graveyard
from .staging import contact_shadow

TOMB = Ramp("#b9aed6", "#8678ad", "#594c85", "#332a57")


def tombstone():
    """A sailor's, 64 wide and 62 high, standing on its origin."""
    cracks = stroke("M14-62l-4 9 5 5-3 7M-28-18l8 3 2 6", TOMB.deep, 0.9)
    carving = group(anchor(0, -49, 34, TOMB), opacity=0.7)
    stone = solid("M-27 0v-50q0-12 14-12h26q14 0 14 12V0z", lit(TOMB), cracks, carving, depth=2.4, shine=0.3)
    return stone + solid(slab(-32, -7, 64, 9), lit(TOMB), shine=0.3)


def lit_pumpkin(x, ground, scale, tilt=0):
    lantern = place(0, 0, graveyard.pumpkin(), rotate=tilt)
    return place(x, ground, glow(0, -12, 52, ORANGE.base, 0.5), contact_shadow(0, 0, 20), lantern, scale=scale)


def grave_mound(skyline):
    return graveyard.hill(skyline, VIOLET.dark, linear("#2b1a52", "#140b2b"))


def _witch_hat():
    """Its brim lies on the origin."""
    cone = "M-10-1Q-7-14-1-24Q6-28 14-20Q8-21 5-19Q7-9 10-1Q0 3-10-1z"
    band = stroke("M-11-4Q0 0 11-4", ORANGE.base, 3.6) + rect(-2.5, -4.6, 5, 5, stroke=BRASS.light, stroke_width=1)
    return ellipse(0, 0, 19, 3.8, lit(VIOLET), **ink(0.9)) + shape(cone, lit(VIOLET), band, width=0.9)


def broom_rider():
    bristles = "M-16 13Q-25 6-36 8l3 2-7 1.6 5 1.6-7 2.4 7 1-4 3.4 6-.4-2 3.4Q-24 23-16 17z"
    straws = [
        stroke(f"M-18 {15 + fan * 0.4}Q-25 {15 + fan * 1.7} -40 {15 + fan * 2.2}", BRASS.dark, 0.5)
        for fan in range(-3, 4)
    ]
    return group(
        cord("M-18 15Q8 11 24 13q6 0 10-4", WOOD.base, 2.6),
        shape(bristles, lit(BRASS), straws, width=0.9),
        cord("M-18 12v6", VIOLET.base, 2.2, 0.6),
        crew_ball(dress="halloween"),
        place(-2, -10.5, _witch_hat(), scale=(-0.72, 0.72), rotate=-10),
    )


def sledder():
    runner = "M-20 21H16q10 0 10-8q0-4-4-4"
    scarf = "M-8 7Q-19 2-30 5l2.6 2.6-3.6 2.4Q-20 8-8 11z"
    return group(
        shape(scarf, lit(GREEN), stroke("M-16 0v12M-22 0v12", "#fff", 2), width=0.8),
        cord("M-11 14l-2 7M9 14l2 7", WOOD.dark, 2),
        cord(runner, BRASS.base, 1.8),
        arms(RAISED, RAISED),
        crew_ball("joy", dress="christmas"),
        solid(slab(-19, 11, 38, 4.4), lit(WOOD), depth=0.5, line=0.9),
    )


def present(paper, ribbon):
    """Wrapped, and the size of a box."""
    dots = [circle(x, y, 1.3, "#fff", opacity=0.6) for x in (-11, -6, 7, 12) for y in (-11 + x % 2 * 4, 7 + x % 2 * 4)]
    bands = (rect(-3, -16, 6, 32, lit(ribbon), **ink(0.5)), rect(-16, -3, 32, 6, lit(ribbon), **ink(0.5)))
    bow = path("M0 0Q-9-10-10-3T0 0Q9-10 10-3T0 0l-6 9M0 0l6 9", ribbon.light, **ink(0.7))
    knot = circle(0, 0, 2.2, ribbon.base, **ink(0.6))
    return group(solid(slab(-15.4, -15.4, 30.8, 30.8), lit(paper), dots, bands), bow, knot)
