"""Masts, sails, shrouds and flags."""

from kit.brush import bezier, curve, shape, strip, taper
from kit.figures.shapes import cord, ink, slab, tube
from kit.palette import BLUE, BRASS, CREAM, CREW, GREEN, ORANGE, OUTLINE, PAPER, ROPE, WOOD
from kit.svg import INK, circle, group, linear, path, place, rounded, stroke

PENNANTS = (CREW.base, BLUE.base, CREAM, ORANGE.base, GREEN.base)


def mast(x, top, foot, girth=9):
    spar = f"M{x - girth * 0.3} {top}h{girth * 0.6}L{x + girth / 2} {foot}h{-girth}z"
    lashings = (
        cord(f"M{x - girth / 2} {foot - lift}q{girth / 2} 1.4 {girth} 0", ROPE.base, 1.6, 0.5) for lift in (30, 33, 36)
    )
    return group(
        path(spar, tube(WOOD, upright=True), **INK), lashings, circle(x, top, girth * 0.34, rounded(BRASS), **ink(0.9))
    )


def emblem():
    """The crew's sign: a smiling sun."""
    rays = (place(0, 0, path("M-3.6-14L0-21.5 3.6-14z", ORANGE.base), rotate=turn) for turn in range(0, 360, 30))
    return group(
        rays,
        circle(0, 0, 14.5, CREW.base, stroke=ORANGE.dark, stroke_width=1.2),
        stroke("M-7.5-3q2.5-4 5 0M2.5-3q2.5-4 5 0M-7.5 3.5q7.5 9 15 0", ORANGE.deep, 1.7),
    )


def sail(width, height, *painting):
    """A square sail that bellies to the right, hung from its yard at the origin."""
    half, belly = width / 2, width * 0.13

    def cloth(across, down):
        x, arch = (across * 2 - 1) * half * (0.88 + 0.1 * down), 4 * across * (1 - across)
        return x + belly * 4 * down * (1 - down) * (0.7 + 0.4 * arch), height * down * (1 - 0.13 * arch) + arch * 2

    def seam(across):
        return [cloth(across, step / 6) for step in range(7)]

    def hem(down):
        return [cloth(step / 6, down) for step in range(7)]

    outline = curve(seam(0)) + "".join("L" + curve(side)[1:] for side in (hem(1), seam(1)[::-1], hem(0)[::-1])) + "z"
    shade = linear(
        (0, PAPER.deep, 0.22), (0.25, "#fff", 0.25), (0.6, PAPER.dark, 0), (1, PAPER.deep, 0.5), end=(1, 0.35)
    )
    creases = (
        taper(
            [cloth(corner, 1), cloth(abs(corner - across * 0.6), 0.88), cloth(abs(corner - across), down)],
            PAPER.deep,
            1.6,
            opacity=0.4,
        )
        for corner in (0, 1)
        for across, down in ((0.24, 0.84), (0.13, 0.66))
    )
    details = (
        [path(strip(seam(panel / 7), seam((panel + 1) / 7)), BLUE.light, opacity=0.75) for panel in (1, 3, 5)],
        [stroke(curve(seam(panel / 7)), PAPER.deep, 0.45, opacity=0.5) for panel in range(1, 7)],
        place(*cloth(0.5, 0.5), painting),
        path(outline, shade),
        stroke(curve(hem(0.03)), PAPER.deep, height * 0.12, opacity=0.22),
        stroke(curve(hem(0.95)), PAPER.deep, 0.6, stroke_dasharray="1.6 1.6"),
        creases,
    )
    ties = (cord(f"M{x:.1f} -2.4V{y + 1.5:.1f}", ROPE.light, 1.2, 0.5) for x, y in hem(0))
    return group(shape(outline, CREAM, details), path(slab(-half, -2.4, width, 4.4, 2), tube(WOOD), **INK), ties)


def jib(head, tack, clew):
    (hx, hy), (tx, ty), (cx, cy) = head, tack, clew
    luff = f"M{hx} {hy}Q{tx - 8} {(hy + ty) / 2 - 12} {tx} {ty}"
    outline = luff + f"Q{(tx + cx) / 2} {ty - 6} {cx} {cy}Q{cx + 16} {(hy + cy) / 2} {hx} {hy}z"
    seams = (
        stroke(f"M{hx} {hy}Q{x + 10} {(hy + cy) / 2} {x} {cy}", PAPER.deep, 0.6, opacity=0.5)
        for x in range(cx + 18, tx, 20)
    )
    return shape(outline, linear(PAPER.dark, CREAM, CREAM, PAPER.base, end=(1, 0)), seams)


def line(start, end, sag=0):
    (x0, y0), (x1, y1) = start, end
    return cord(f"M{x0} {y0}Q{(x0 + x1) / 2} {(y0 + y1) / 2 + sag * 2} {x1} {y1}", ROPE.base, 0.8, 0.4)


def shrouds(head, left, right, foot):
    """A rope ladder from the point `head` down to the span from `left` to `right`."""
    feet = [(left + (right - left) * step / 3, foot) for step in range(4)]
    count = round((foot - head[1]) / 8)
    rungs = (
        line(bezier([head, feet[0]], step / count), bezier([head, feet[-1]], step / count), 0.6)
        for step in range(2, count)
    )
    return group(
        rungs, [line(head, end) for end in feet], [circle(x, y - 3, 2, WOOD.dark, **ink(0.7)) for x, y in feet]
    )


def bunting(start, end, sag, count):
    controls = [start, ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2 + sag * 2), end]
    flags = []
    for index in range(count):
        (x0, y0), (x1, y1) = (bezier(controls, (index + side) / count) for side in (0.14, 0.86))
        cloth = f"M{x0:.1f} {y0:.1f}L{x1:.1f} {y1:.1f}q-1 6-3.5 10.5z"
        flags.append(path(cloth, PENNANTS[index % len(PENNANTS)], **ink(0.7)))
    return group(flags, line(start, end, sag))


def flag():
    """Flies to the right of its origin."""
    cloth = "M0 0Q9-3 18 1T40 1Q34 5 29 6Q34 9 39 9Q28 15 18 11T0 11z"
    folds = linear(BLUE.base, BLUE.light, BLUE.dark, BLUE.base, end=(1, 0))
    return shape(cloth, folds, circle(10, 4.8, 3.2, CREW.base, **ink(0.5)), width=0.9)


def crows_nest():
    staves = (stroke(f"M{x}-12L{x * 0.8} 1", WOOD.deep, 0.6) for x in (-7, -2.5, 2.5, 7))
    return group(
        shape(
            "M-12-10L-9.5 0H9.5L12-10z",
            tube(WOOD, upright=True),
            staves,
            stroke("M-12-3H12", OUTLINE, 1.4, opacity=0.6),
        ),
        path(slab(-13.5, -12.5, 27, 3.6), tube(BRASS), **ink(0.9)),
    )
