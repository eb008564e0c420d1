"""The crew's ship from the side, bow to the right, in the coordinates of the menu's picture."""

from kit.brush import curve, glow, shadowed, shape, strip, taper
from kit.carpentry import rivet
from kit.figures import paper_box, wood_box
from kit.figures.cannon import GUNMETAL
from kit.figures.shapes import cord, ink, slab, solid, tube
from kit.palette import BLUE, BRASS, DARK_WOOD, IRON, OUTLINE, WOOD, Ramp
from kit.svg import INK, circle, group, linear, lit, path, place, rect, rounded, stroke

from ..interface.parts.rigging import anchor
from . import rigging, stores
from .timber import planking

DECK = 158
WATERLINE = 285
MAIN_MAST = 286
OAK = Ramp("#cf8c48", "#a2602a", "#74401b", "#44210d")
HULL = "M12 134H106Q108 162 134 162H350Q420 162 466 128C470 200 440 280 384 322H58Q24 270 20 212Q10 190 12 134z"


def _seam(x, row):
    sheer = 34 * (max(x - 340, 0) / 126) ** 2 + 5 * (max(150 - x, 0) / 140) ** 2
    return 123 + row * 13 - sheer


def _strake(row):
    return [(x, _seam(x, row)) for x in range(0, 481, 24)]


def _wale(row, ramp, width):
    line = curve(_strake(row))
    return group(
        place(0, width * 0.8, stroke(line, OUTLINE, width, opacity=0.3)),
        cord(line, ramp.base, width),
        place(0, -width * 0.25, stroke(line, ramp.light, width * 0.3)),
    )


def _gun_port():
    return group(
        solid(slab(-13, -12, 26, 25), lit(WOOD)),
        rect(-9.5, -8.5, 19, 18, linear("#120a06", DARK_WOOD.dark), **ink(0.8)),
        path("M-14-9h28l2 5h-32z", OUTLINE, opacity=0.3),
        solid("M-12-12h24l4-9h-32z", linear(BLUE.base, BLUE.dark), depth=0.6),
        circle(1, 2, 8.2, rounded(GUNMETAL), **INK),
        circle(2.4, 2.6, 6.4, lit(BRASS), **ink(0.8)),
        circle(2.6, 2.8, 4, IRON.deep, **ink(0.6)),
    )


def _scuttle():
    glass = circle(0, 0, 3.8, linear(BLUE.deep, BLUE.light, end=(1, 1)), **ink(0.6))
    return group(circle(0, 0, 6, lit(BRASS), **ink(0.9)), glass, stroke("M-2 0q0-2 2-2", "#fff", 0.8, opacity=0.8))


def _cabin_window():
    pane = "M-6.5 10V-4q0-7 6.5-7t6.5 7v14z"
    leads = (stroke(f"M-9 {y}l18 14M9 {y}l-18 14", BRASS.deep, 0.5) for y in range(-24, 12, 7))
    return group(cord(pane, BRASS.base, 2.6), shape(pane, linear("#fff3b8", "#f7a83c"), leads, width=0.7))


def _side():
    shade = linear((0, OUTLINE, 0), (0.4, OUTLINE, 0.05), (1, OUTLINE, 0.6))
    ends = linear((0, OUTLINE, 0.25), (0.1, "#ffe2a0", 0.14), (0.7, OUTLINE, 0), (1, OUTLINE, 0.4), end=(1, 0))
    return shape(
        HULL,
        OAK.base,
        planking(OAK, _seam, 18, 0, 480, seed=2, length=110),
        path(strip(_strake(3), _strake(5)), BLUE.dark, opacity=0.88),
        path(strip(_strake(3), _strake(3.7)), BLUE.deep, opacity=0.6),
        _wale(5, BRASS, 2.6),
        _wale(10, DARK_WOOD, 5),
        rect(0, 128, 480, 194, shade),
        rect(8, 120, 462, 204, ends),
        width=1.5,
    )


def balustrade(left, right, top):
    baluster = path(
        "M-1.2 0h2.4v2q-1 1 0 3q2.4 4 0 6v3h-2.4v-3q-2.4-2 0-6q1-2 0-3z", tube(WOOD, upright=True), **ink(0.7)
    )
    return group(
        [place(x, top + 2, baluster) for x in range(left + 5, right - 2, 9)],
        path(slab(left, top, right - left, 3.6), tube(WOOD), **ink(1)),
    )


def _far_side():
    """The far rail and the deck, which lie behind whoever stands aboard."""
    bulwark = "M104 147H350Q410 147 458 124L464 132Q420 166 350 166H104z"
    deck = "M104 153H360Q400 153 424 148Q400 168 350 166H104z"
    boards = stroke("M104 156H410M104 159.4H396", WOOD.dark, 0.5)
    return group(
        balustrade(104, 392, 132),
        shape(bulwark, linear(DARK_WOOD.light, DARK_WOOD.dark)),
        shape(deck, linear(WOOD.base, "#f3c07a"), boards, width=0.7),
    )


def _trim():
    cap = "M10 134H106Q108 163 134 163H350Q420 163 467 128"
    stem = "M467 128C471 200 441 280 385 322"
    scroll = "M466 160Q484 156 486 143q0-9-8-9q-7 1-6 7q2 5 6 2"
    return group(
        balustrade(12, 106, 118),
        cord(scroll, BRASS.base, 3.6),
        place(-0.6, -0.6, stroke(scroll, BRASS.light, 1.1)),
        cord(stem, DARK_WOOD.light, 5),
        cord(cap, WOOD.base, 4.4, 1),
        place(0, -1, stroke(cap, "#f7cf8e", 1.4)),
        [rivet(x, 163.2, 1) for x in range(146, 360, 26)],
    )


def _ground_tackle():
    return group(
        place(432, 164, _scuttle()),
        stores.cord("M432 165q-2 8-2 16", 2.2),
        shadowed(2, 2, 1, 0.4, anchor(430, 180, 48, rotate=8)),
    )


def hull(*aboard):
    """The hull, with whatever is `aboard` standing on its deck."""
    return group(
        taper([(440, 140), (502, 104)], WOOD.base, 8, 4, **INK),
        stroke("M446 135L500 103.6", WOOD.light, 1.2),
        _far_side(),
        aboard,
        _side(),
        _trim(),
        [place(x, _seam(x, 4.1), _scuttle()) for x in (146, 196, 246, 296, 346, 392)],
        [place(x, 220, _gun_port()) for x in (134, 212, 298, 376)],
        [glow(x, 228, 22, stores.LAMPLIGHT, 0.3) + place(x, 228, _cabin_window()) for x in (46, 67, 88)],
        _ground_tackle(),
    )


def cargo():
    return group(
        place(384, DECK, stores.barrel(), scale=0.68),
        place(354, DECK - 13, wood_box(), scale=0.78),
        place(357, DECK - 35, paper_box(), scale=0.6, rotate=-3),
    )


def short_rig():
    """One mast, which keeps clear of the menu's logo and of its hanging sign."""
    return group(
        rigging.shrouds((MAIN_MAST, 34), 238, 268, 148),
        rigging.shrouds((MAIN_MAST, 34), 304, 334, 148),
        rigging.bunting((340, 72), (500, 105), 9, 12),
        rigging.line((238, 108), (232, 133)),
        place(MAIN_MAST + 2, 5, rigging.flag(), scale=0.9),
        rigging.mast(MAIN_MAST, 4.5, DECK - 1),
        place(MAIN_MAST, 38, rigging.sail(106, 72, rigging.emblem())),
        place(MAIN_MAST, 33, rigging.crows_nest()),
    )


def _full_rig():
    """Two masts under all sail. The top of the higher one is at y -190."""
    main, mizzen = 270, 96
    return group(
        rigging.bunting((mizzen, -92), (main, -150), 10, 13),
        rigging.line((main, -150), (500, 105)),
        rigging.jib((322, -92), (490, 94), (392, 112)),
        rigging.shrouds((main, -60), 196, 240, 148),
        rigging.shrouds((mizzen, -30), 30, 62, 132),
        place(mizzen + 2, -108, rigging.flag(), scale=1.3),
        place(main + 2, -186, rigging.flag(), scale=1.8),
        rigging.mast(mizzen, -110, 134, 11),
        rigging.mast(main, -190, DECK - 1, 14),
        place(mizzen, -76, rigging.sail(62, 40), scale=1.3),
        place(mizzen, -14, rigging.sail(90, 68), scale=1.3),
        place(main, -118, rigging.sail(92, 46), scale=1.4),
        place(main, -44, rigging.sail(136, 96, place(0, 0, rigging.emblem(), scale=1.4)), scale=1.4),
        place(main, -124, rigging.crows_nest(), scale=1.7),
    )


def afloat(x, y, scale, *aboard, pitch=0):
    """The whole ship, with the middle of her waterline at (x, y)."""
    return place(x, y, place(-240, -WATERLINE, hull(_full_rig(), aboard)), scale=scale, rotate=pitch)
