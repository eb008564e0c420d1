"""Eyes and mouths, each about its own centre, shared by every face."""

from ..palette import CREAM, OUTLINE
from ..svg import circle, ellipse, group, linear, path, place, stroke
from .shapes import WHITE, crescent, ink, oval, within

THROAT = "#4a1016"
TONGUE = "#f4798a"
TONGUE_CREASE = "#c4485f"
EYE_WHITE = linear(WHITE, WHITE, "#dde5f2")


def eye(rx, ry, look=(0, 0), lid=0, slant=0, skin=None, white=EYE_WHITE, iris="#6b3a1a", pupil=0.62, line=0.7):
    """`look` runs from -1 to 1 each way, `lid` from 0 (open) to 1; `slant` tips the lid clockwise, in degrees."""
    shape, size = oval(0, 0, rx, ry), min(rx, ry) * pupil
    gaze = place(
        look[0] * (rx - size * 0.95),
        look[1] * (ry - size * 1.05),
        ellipse(0, 0, size, size * 1.12, linear(OUTLINE, OUTLINE, iris)),
        ellipse(0, -size * 0.08, size * 0.62, size * 0.7, "#160a06"),
        circle(-size * 0.34, -size * 0.44, size * 0.37, WHITE),
        circle(size * 0.4, size * 0.42, size * 0.16, WHITE, opacity=0.8),
    )
    edge = ry * (2 * lid - 1)
    cover = f"M-20 {edge}H{-rx}Q0 {edge + ry * 0.12} {rx} {edge}H20V-20H-20Z"
    eyelid = lid > 0 and path(cover, skin, **ink(line * 1.25))
    inside = within(shape, crescent(shape, 0, ry * 0.25, OUTLINE, 0.14), gaze, place(0, 0, eyelid, rotate=slant))
    lashes = path(oval(0, -line * 0.35, rx + line * 0.5, ry + line * 0.6), OUTLINE)
    return group(lashes, path(shape, white), inside)


def shut_eye(rx, arch=1, line=1.15):
    """Arched upward in delight, or downward (a negative `arch`) at rest."""
    return stroke(f"M{-rx} {arch * rx * 0.3}Q0 {-arch * rx} {rx} {arch * rx * 0.3}", OUTLINE, line)


def lip_heights(smile, gape):
    """Where the middles of the upper and the lower lip lie."""
    upper = smile / 2 - min(gape * 0.3, max(smile, 0) * 0.6 + gape * 0.06)
    return upper, upper + gape


def lips(half_width, smile, gape):
    """The outline of a mouth. `smile` is how far its middle hangs below its corners, `gape` how far it is open."""
    w, corner = half_width, -smile / 2
    upper, lower = (corner + (middle - corner) * 4 / 3 for middle in lip_heights(smile, gape))
    lip, jaw = w * (0.5 if smile > 0 else min(0.5 + gape * 0.07, 0.95)), w * min(0.5 + gape * 0.075, 1)
    return f"M{-w} {corner}C{-lip} {upper} {lip} {upper} {w} {corner}C{jaw} {lower} {-jaw} {lower} {-w} {corner}Z"


def upper_teeth(mouth_shape, height):
    return stroke(mouth_shape[: mouth_shape.rindex("C")], CREAM, 2 * height)


def dimples(half_width, smile, line):
    return [
        place(side * half_width, -smile / 2, stroke("M-.7-.5Q.3-.5.7.5", OUTLINE, line * 0.8), scale=(side, 1))
        for side in (-1, 1)
    ]


def mouth(half_width, smile, gape, teeth=None, line=0.85):
    """`teeth` replaces the plain upper row."""
    shape, (_, lower) = lips(half_width, smile, gape), lip_heights(smile, gape)
    tongue = ellipse(half_width * 0.1, lower + gape * 0.06, half_width * 0.58, gape * 0.42, TONGUE)
    row = upper_teeth(shape, min(gape * 0.31, 1.55))
    return group(
        path(shape, THROAT),
        gape > 0 and within(shape, tongue, teeth or row),
        path(shape, **ink(line)),
        smile > 0.8 and dimples(half_width, smile, line),
    )


def wobbly_mouth(half_width, wobble):
    step = half_width * 0.4
    return stroke(f"M{-half_width} 0q{step / 2} {-wobble} {step} 0" + f"t{step} 0" * 4, OUTLINE, 0.9)


def lolling_tongue(half_width, length):
    w = half_width
    shape = f"M{-w} 0Q0-.7 {w} 0C{w * 1.2} {length * 1.33} {-w * 1.2} {length * 1.33} {-w} 0Z"
    return group(
        path(shape, linear(TONGUE_CREASE, TONGUE, "#ff9fa8"), **ink(0.65)),
        stroke(f"M0 .1V{length * 0.55}", TONGUE_CREASE, 0.5),
    )


def blush(x, y, size, colour="#ff7f4d", opacity=0.5):
    return [ellipse(side * x, y, size, size * 0.66, colour, opacity=opacity) for side in (-1, 1)]


def blend(first, second, share):
    """The face that lies `share` of the way from one to the other."""

    def mixed(a, b):
        return tuple(map(mixed, a, b)) if isinstance(a, tuple) else a + (b - a) * share

    return type(first)(*mixed(first, second))
