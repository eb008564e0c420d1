"""What a ship carries. Each thing stands on its origin or hangs from it."""

from kit.brush import bezier, curve, glow, shape
from kit.palette import BRASS, CREAM, DARK_WOOD, IRON, OUTLINE, PAPER, ROPE, WOOD
from kit.svg import INK, circle, ellipse, group, linear, path, rect, stroke

from ..interface.parts import rigging

LAMPLIGHT = "#ffc46b"


def cylinder(ramp):
    """An upright round thing under the one light."""
    return linear((0, ramp.base), (0.22, ramp.light), (0.55, ramp.base), (1, ramp.deep), end=(1, 0))


def cord(line, width=2.4):
    """A rope along any path."""
    twist = {"stroke_dasharray": f"{width * 0.3:.2f} {width * 0.75:.2f}", "stroke_linecap": "butt"}
    return group(
        stroke(line, ROPE.deep, width + 1.1),
        stroke(line, ROPE.base, width),
        stroke(line, ROPE.light, width * 0.4, transform=f"translate({-width * 0.15:.2f} {-width * 0.15:.2f})"),
        stroke(line, ROPE.dark, width, **twist),
    )


def barrel():
    staves = (stroke(f"M{x} -50Q{x * 1.6} -24 {x} 2", WOOD.deep, 0.7, opacity=0.7) for x in (-10, -3.5, 3.5, 10))
    hoops = (path(f"M-22 {y}q22 6 44 0v4q-22 6-44 0z", cylinder(IRON), **INK) for y in (-42, -15))
    return group(
        shape("M-15-48Q-25-24-15-1Q0 2 15-1Q25-24 15-48z", cylinder(WOOD), staves, hoops),
        ellipse(0, -48, 15, 3, WOOD.dark, **INK),
        circle(-2, -24, 2, WOOD.deep),
    )


def barrel_end():
    """A barrel on its side, with the tap towards us."""
    boards = (stroke(f"M{x} -42v42", WOOD.deep, 0.7) for x in (-10, -3.5, 3.5, 10))
    return group(
        circle(0, -21, 21, cylinder(DARK_WOOD), **INK),
        circle(0, -21, 18.5, stroke=IRON.light, stroke_width=1.6),
        shape("M-16-21a16 16 0 1 0 32 0a16 16 0 1 0-32 0", linear(WOOD.dark, WOOD.light, end=(1, 1)), boards),
        circle(0, -12, 2.4, BRASS.base, **INK),
    )


def sack():
    folds = stroke("M-3-28q-7 6-9 14M2-28q4 5 5 11M-12-4q10 3 22 0", PAPER.deep, 0.8)
    patch = rect(-3, -16, 9, 8, PAPER.dark, stroke=PAPER.deep, stroke_width=0.7, stroke_dasharray="1.4 1")
    return group(
        shape("M-4-30l-5-8q5 2 8-1q3 3 9 1l-4 8z", PAPER.dark),
        shape("M-4-31Q-20-20-18-5q0 5 8 5h20q9 0 8-7Q18-21 4-31z", cylinder(PAPER), folds, patch),
        cord("M-5-30q5 2 10 0", 1.8),
    )


def lantern(drop):
    """Hangs `drop` below its origin."""
    chain = stroke(f"M0 0v{drop}", IRON.deep, 1.3, stroke_dasharray="2.6 1.8")
    return chain + rigging.lantern(0, drop, scale=0.68)


def lantern_glow(drop, reach, opacity):
    return glow(0, drop + 18, reach, LAMPLIGHT, opacity) + glow(0, drop + 18, 20, "#fff0c0", opacity)


def rope_coil():
    loops = (cord(f"M0 0C{-w} 6 {-w} {h} 0 {h}S{w} 6 0 0", 2.2) for w, h in ((19, 42), (14, 37), (16, 47), (10, 33)))
    return group(cord("M2 4q8 30 2 58", 2.2), loops, circle(0, 1, 2.6, DARK_WOOD.base, **INK))


def net(width, sag):
    """A fishing net, slung from its origin to a point `width` to the right."""
    swags = [[(0, 0), (width * 0.15, sag * s), (width * 0.7, sag * s * 1.2), (width, 0)] for s in (0.15, 1.2)]

    def knot(across, down):
        return bezier([bezier(swag, min(max(across, 0), 1)) for swag in swags], down)

    strands = (
        curve([knot(start / 13 + lean * step / 20, step / 6) for step in range(7)])
        for start in range(-3, 17)
        for lean in (-1, 1)
    )
    return group(
        stroke("".join(strands), ROPE.base, 0.6),
        [cord(curve([knot(step / 12, down) for step in range(13)]), 1.3) for down in (0, 1)],
        [ellipse(*knot(share, 1), 3.6, 2.6, cylinder(WOOD), **INK) for share in (0.25, 0.42, 0.6, 0.78)],
    )


def life_ring(paint):
    return group(
        circle(0, 0, 17.5, stroke=ROPE.dark, stroke_width=1.1),
        circle(0, 0, 11, stroke=OUTLINE, stroke_width=9.4),
        circle(0, 0, 11, stroke=CREAM, stroke_width=7.2),
        circle(0, 0, 11, stroke=paint, stroke_width=7.2, stroke_dasharray="8.640", transform="rotate(22)"),
        stroke("M-11.5-4A12 12 0 0 1-3-12", "#fff", 1.5, opacity=0.7),
        stroke("M13 2A13 13 0 0 1-2 13", OUTLINE, 2.5, opacity=0.2),
    )
