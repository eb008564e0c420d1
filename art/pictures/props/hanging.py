"""What hangs from the ceiling: the chain on its hook, and the bell on its rope."""

from kit.carpentry import rivet
from kit.catalogue import add, picture
from kit.figures.shapes import WHITE, cord, darker, disc, drum, ink, slab, solid, tube
from kit.palette import BRASS, IRON, OUTLINE, ROPE, STEEL
from kit.svg import circle, group, linear, lit, place, rect, rounded, stroke


def bent_steel(line, width):
    """Bar bent to shape, lit from the upper left; its outline is a hair, so what lies behind still shows."""
    shine = stroke(line, STEEL.light, width * 0.4, opacity=0.9)
    return group(cord(line, STEEL.dark, width, 0.45), stroke(line, STEEL.base, width * 0.55), place(-0.25, -0.3, shine))


@picture("chain.png", 14, 23)
def link():
    """Thin wire: a ring seen flat, under one seen edge on that reaches up into the ring of the link above."""
    return group(
        bent_steel(slab(3.9, 8.6, 6.2, 11.6, 3.1), 1.5),
        drum(6.1, 0.8, 1.8, 12, STEEL, 0.9, line=0.5),
    )


@picture("hook.png", 25, 33)
def hook():
    """A slender hook on a small ceiling plate: it often hangs over the ball bar or a level's number."""
    screws = [rivet(x, 2.3, 0.6, IRON) for x in (9.4, 15.6)]
    return group(
        bent_steel("M12.5 4.6V15Q12.5 18 10.2 19.6A5.4 5.4 0 1 0 17.6 23.4", 1.6),
        drum(11, 3.4, 3, 2.6, BRASS, 0.6, line=0.5),
        solid(slab(7.5, 0.8, 10, 3, 1), lit(STEEL), screws, depth=0.4, line=0.6),
    )


@picture("rope-pattern.png", 5, 4)
def rope_segment():
    """The twist repeats every 3 pixels, as the segments do."""
    twists = [
        (stroke(f"M0 {y}l5-3", ROPE.deep, 0.6), stroke(f"M0 {y + 1.2}l5-3", ROPE.light, 0.8)) for y in (0, 3, 6)
    ]
    shade = linear((0, OUTLINE), (0.17, OUTLINE, 0), (0.55, OUTLINE, 0), (0.85, OUTLINE, 0.4), (1, OUTLINE), end=(1, 0))
    return group(rect(0, 0, 5, 4, ROPE.base), twists, rect(0, 0, 5, 4, shade))


def bell():
    """25 by 35, hanging from the origin."""
    body = "M0 5.4C7.6 5.4 8.8 10 9 16Q9.2 23 11.6 26.6H-11.6Q-9.2 23-9 16C-8.8 10-7.6 5.4 0 5.4Z"
    bands = stroke("M-9 11.6Q0 13 9 11.6M-11 22Q0 23.6 11 22M-11 23.6Q0 25.2 11 23.6", BRASS.deep, 0.55)
    return group(
        cord(disc(2.4, 0, 3.9), BRASS.base, 1.5, 0.7),
        circle(0.6, 31.2, 3.2, rounded(darker(BRASS)), **ink(1)),
        solid(body, tube(BRASS, upright=True), bands, depth=0.3, shine=0),
        stroke("M-4.4 9.4Q-5.8 13-5.8 19.6", WHITE, 1.3),
        drum(-11.9, 26, 23.8, 4.2, BRASS, 2, line=1.1),
    )


add("cup-type.png", 25, 35, place, 12.5, 0, bell())
