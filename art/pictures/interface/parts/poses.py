"""The cast with arms, for acting on the panels. Each is drawn about the middle of its body."""

from kit.figures import crew_ball, devil, extras
from kit.figures.shapes import WHITE, cord, ink, mirrored, oval
from kit.palette import BLUE, CREW, DEVIL, OUTLINE, SNOW
from kit.svg import circle, group, linear, path, place, rect, stroke

from .ornaments import star

GLOVE = linear(WHITE, WHITE, SNOW.dark, end=(0.6, 1))

# An arm to the right: its line from the shoulder, its wrist, and the turn of its hand (0 is fingers up).
RAISED = ("M10 1Q17 0 18.5 -7", (18.5, -7), 14)
OUTSTRETCHED = ("M10 4Q14 7 18 4", (18, 4), 62)
LOWERED = ("M10 4Q16 4 16 9", (16, 9), 185)


def open_hand(fill=GLOVE):
    """Fingers up, wrist on the origin, 9 pixels long."""
    shape = (
        "M-1.7 0Q-3 -1 -3.2 -2.2Q-5.8 -3.6 -4.8 -4.8Q-4 -5.4 -2.6 -4.2Q-3.4 -8.4 -1.9 -8.5Q-.8 -8.5 -.6 -6"
        "Q-.5 -9.2 .8 -9.1Q2 -9 1.6 -5.8Q2.6 -8.2 3.6 -7.6Q4.6 -7 3.3 -3.6Q3 -1 1.7 0Z"
    )
    return group(path(shape, fill, **ink(0.7)), rect(-2.3, -0.6, 4.6, 1.7, fill, rx=0.8, **ink(0.7)))


def pointing_hand():
    """The hand that stands for a finger or a mouse. Its fingertip is on the origin and it is 36 pixels long."""
    shape = (
        "M-3.2 17V3A3.2 3.2 0 0 1 3.2 3V11Q6.5 8.5 8.6 12Q12 10.2 13.6 14Q18.2 13 18.2 18Q18.6 26 14.5 30H0"
        "Q-4 27 -9.6 19Q-11 15.6 -8 15Q-5.6 14.8 -3.2 19Z"
    )
    return group(
        place(1.5, 2, path(shape, "#000", opacity=0.3)),
        path(shape, GLOVE, **ink(1.3)),
        stroke("M3.2 11V16M8.6 12V16.4M13.6 14V17.4", OUTLINE, 0.9),
        stroke("M3.6 21V26M7.6 21V26M11.6 21V26", SNOW.deep, 0.9),
        rect(-2, 29, 18.4, 6.4, linear(BLUE.light, BLUE.base, BLUE.dark), rx=2.4, **ink(1.3)),
    )


def arms(left, right, skin=CREW.base, hand=GLOVE, reach=0):
    def arm(pose):
        line, wrist, turn = pose
        return place(reach, 0, cord(line, skin, 2, 0.7), place(*wrist, open_hand(hand), rotate=turn))

    return group(left and place(0, 0, arm(left), scale=(-1, 1)), right and arm(right))


def captain(mood="grin", left=LOWERED, right=RAISED, **face):
    return group(arms(left, right), extras.captain(mood, **face))


def sailor(mood="joy", left=RAISED, right=RAISED, **face):
    return group(arms(left, right), crew_ball(mood, **face))


def stowaway(mood, left=None, right=None, **face):
    return group(arms(left, right, DEVIL.base, DEVIL.base, reach=4), devil(mood, **face))


def seeing_stars():
    """The ring that circles a dazed head, about the origin."""
    stars = (star(x, y, size, rotate=x * 3) for x, y, size in ((-15, 1, 4.4), (3, -4.4, 3.4), (13, 2.6, 4.8)))
    return group(stroke(oval(0, 0, 17, 4.6), WHITE, 0.9, stroke_dasharray="14 4", opacity=0.9), stars)


def fingers(fill, spread):
    """Two hands that grip an edge along y 0, from behind it."""
    digits = (rect(spread + 2.4 * finger, -2.4, 2.6, 5.6, fill, rx=1.3, **ink(0.6)) for finger in range(3))
    return mirrored(group(digits))


def ripples(x, y):
    """The rings that show a touch or a click."""
    rings = ((5, 0.95), (9, 0.6), (13, 0.3))
    return group(circle(x, y, radius, stroke=WHITE, stroke_width=1.6, opacity=fade) for radius, fade in rings)
