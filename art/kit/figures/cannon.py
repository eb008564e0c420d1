"""The ship's cannon and its parts. All but the rail are drawn about the barrel's pivot."""

from ..carpentry import rivet
from ..palette import BRASS, DARK_WOOD, IRON, OUTLINE, ROPE, STEEL, WOOD, Ramp
from ..svg import circle, ellipse, group, linear, lit, path, place, radial, rect, rounded, stroke
from .shapes import (
    EDGE, WHITE, around, cord, darker, disc, drum, ink, mirrored, polar, slab, solid, through, tube, within,
)
from .timber import grain

GUNMETAL = Ramp("#b4d0f5", "#5677b8", "#364c82", "#1d2750")
RAIL_HEIGHT = 153


def cannon(aim=30, height=57, rail=True, recoil=0, bulge=0):
    """The whole cannon, aimed `aim` degrees above the horizontal, with its pivot `height` above the rail's foot."""
    return group(
        rail and place(0, height, cannon_rail()),
        place(-19, -10, rear_cog()),
        mounting_plate(),
        place(0, 0, barrel(recoil, bulge), rotate=-aim),
        middle_cog(),
        helm(),
    )


def hoop(x, width, radius, ramp=BRASS):
    """A band round a barrel that lies along x."""
    shape = slab(x - width / 2, -radius, width, 2 * radius, min(width / 2, 2))
    glint = stroke(f"M{x} {-radius * 0.72}v{radius * 0.26}", WHITE, width * 0.3, opacity=0.85)
    shadow = rect(x, 1 - radius, width / 2 + 1.3, 2 * radius - 2, OUTLINE, opacity=0.25)
    return group(shadow, path(shape, tube(ramp), **ink(1)), glint)


def muzzle(x, radius, ramp=BRASS, width=6):
    """The lip at a barrel's end `x`, with a glimpse of the bore."""
    left, right, swell = x - width - 0.6, x - 2.4, x - width - 4
    lip = f"M{left} {-radius}H{right}V{radius}H{left}C{swell} {radius} {swell} {-radius} {left} {-radius}Z"
    return group(
        path(lip, tube(ramp), **ink(1.1)),
        ellipse(right, 0, 3, radius, linear(ramp.light, ramp.base, ramp.dark), **ink(0.9)),
        ellipse(right + 0.3, 0, 1.8, radius - 2.2, linear("#05060c", IRON.deep, IRON.dark)),
        stroke(f"M{left + 0.5} {-radius * 0.72}q-.6 2-.8 {radius * 0.32}", WHITE, 1.2, opacity=0.85),
    )


def _profile(breech, end, belly, bulge):
    waist, girth, neck = 12 + bulge * 8, belly + bulge * 2, 11.8 + bulge * 1.6
    return (
        f"M{breech} 0C{breech} {-belly * 0.8} {breech + 7} {-belly} {breech + 17} {-belly}"
        f"Q{waist} {-girth} {end - 10} {-neck}L{end - 5}-13.4V13.4L{end - 10} {neck}"
        f"Q{waist} {girth} {breech + 17} {belly}C{breech + 7} {belly} {breech} {belly * 0.8} {breech} 0Z"
    )


def barrel(recoil=0, bulge=0):
    """Points along x with its muzzle at 41. `recoil` shortens it in pixels; `bulge`, up to 1, swells it."""
    end, breech, belly = 41 - recoil, -31 - recoil * 0.45, 15.5 + bulge * 3.4
    shape = _profile(breech, end, belly, bulge)
    streak = f"M{breech + 4} {-belly * 0.42}q3 {-belly * 0.28} 11 {-belly * 0.26}L{end - 10} {-7.3 - bulge}"
    return group(
        cord(f"M{breech + 9} {1 - belly}q-1-5-5-4.6", ROPE.light, 1.3, 0.7),
        circle(breech - 3.4, 0, 4.2, rounded(BRASS), **ink(1.1)),
        path(shape, tube(GUNMETAL), **ink(1.2)),
        within(shape, stroke(streak, WHITE, 1.3, opacity=0.7)),
        hoop(breech + 8, 3, belly * 0.95 + 0.4),
        hoop(23.5 - recoil * 0.6, 3, 14.2 + bulge * 3),
        muzzle(end, 14.8),
    )


def cog(radius, teeth, ramp, *markings):
    """Shaded alike all round, because it spins."""
    step, root = 360 / teeth, radius - 3.3
    profile = (root, -0.3), (radius, -0.17), (radius, 0.17), (root, 0.3)
    shape = through(polar(reach, (tooth + offset) * step) for tooth in range(teeth) for reach, offset in profile)
    metal = radial((0.5, ramp.dark), (0.76, ramp.base), (1, ramp.light))
    return group(path(shape, metal, **ink(1)), circle(0, 0, root - 1.2, **ink(0.6, ramp.light), opacity=0.7), markings)


def middle_cog():
    return cog(19, 14, STEEL, circle(0, 0, 13.4, radial(GUNMETAL.dark, GUNMETAL.deep), **ink(0.8)))


def rear_cog():
    holes = around(6, circle(6.6, 0, 1.9, IRON.deep, **ink(0.5, BRASS.light)))
    return cog(14.2, 10, BRASS, holes, circle(0, 0, 2.4, STEEL.base, **ink(0.7)))


def helm():
    """The front wheel is a ship's wheel."""
    spoke = path("M2-1.1H10.2Q12.6-2.5 13.8-1.3Q14.7 0 13.8 1.3Q12.6 2.5 10.2 1.1H2Z", BRASS.base, **ink(0.7))
    return group(
        around(6, spoke, stroke("M11.6 0h1.2", BRASS.light, 1.2)),
        cord(disc(8.2), BRASS.dark, 2.8, 0.7),
        circle(0, 0, 8.4, **ink(1.7, BRASS.base)),
        circle(0, 0, 8.6, **ink(0.6, BRASS.light)),
        around(6, circle(8.2, 0, 0.65, BRASS.deep)),
        circle(0, 0, 3.7, radial(BRASS.light, BRASS.base, BRASS.dark), **ink(0.8)),
        circle(0, 0, 1.3, BRASS.deep),
    )


def mounting_plate():
    boards = grain(-25, -25, 50, 50, DARK_WOOD), circle(0, 0, 20.6, OUTLINE, opacity=0.4)
    studs = [rivet(*polar(22.4, turn), 0.95, BRASS) for turn in range(15, 360, 30)]
    return solid(disc(25.5 - EDGE), lit(darker(WOOD)), boards, studs, shine=0.25)


def cannon_rail():
    """A mast with a toothed rack, standing on the origin."""
    top = 7 - RAIL_HEIGHT
    rack = [rect(-2.2, y, 4.4, 2, linear(BRASS.light, BRASS.dark), rx=0.5) for y in range(top + 10, -24, 4)]
    mast = slab(-7, top, 14, -top - 6)
    turn = cord("M-7 .6Q0 1.2 7-.6", ROPE.base, 1.7, 0.55), stroke("M-6 .2Q-3 .4 0 .1", ROPE.light, 0.6)
    return group(
        mirrored(solid("M5-26Q8-11 19-7V-4H5Z", lit(WOOD), depth=0.6, shine=0.2, line=1)),
        path(mast, tube(WOOD, upright=True)),
        within(mast, grain(-7, top, 14, -top, WOOD, 3)),
        path(mast, **ink(1.2)),
        rect(-3, top + 8, 6, -top - 32, IRON.deep, rx=1.5),
        rack,
        [place(0, y, turn) for y in (-18, -20.6, -23.2)],
        circle(0, top - 2.6, 3.7, rounded(BRASS), **ink(1)),
        drum(-8.4, top, 16.8, 4.6, BRASS),
        rail_foot(22, IRON),
    )


def rail_foot(half_width, ramp):
    """A plate bolted to the deck, standing on the origin."""
    w = half_width
    bolts = [rivet(share * w, -3.8, 1.15, BRASS) for share in (-0.72, -0.25, 0.25, 0.72)]
    return solid(f"M{-w} {-EDGE}V-4.6L{3 - w}-7.6H{w - 3}L{w}-4.6V{-EDGE}Z", lit(ramp), bolts, depth=0.7, shine=0.35)
