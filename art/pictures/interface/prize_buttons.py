"""The two buttons that lead to the slot machine."""

from kit.button import caption
from kit.figures.shapes import ink, sparkle
from kit.palette import BRASS, GREEN, OUTLINE, STEEL, VIOLET
from kit.svg import INK, circle, group, linear, lit, place, rect, rounded, stroke

from .parts.controls import CORAL, add_button, stacked
from .parts.ornaments import bulb, star


def slot_machine():
    """42 by 32 pixels, centred on the origin."""
    reel = linear(STEEL.base, "#fff", "#fff", STEEL.base)
    return group(
        stroke("M15 5H19V-7", OUTLINE, 3.6),
        stroke("M15 5H19V-7", STEEL.light, 1.6),
        circle(19, -9, 3.2, rounded(GREEN), **ink(0.8)),
        stroke("M-15 -9Q-2 -16 11 -9", OUTLINE, 7),
        stroke("M-15 -9Q-2 -16 11 -9", CORAL.base, 5),
        rect(-20, -9, 36, 23, lit(BRASS), rx=4, **INK),
        (bulb(x, y, 1.1) for x, y in ((-11, -11), (-5, -12.3), (1, -12.3), (7, -11))),
        (rect(x - 5, -6, 10, 14, reel, rx=1.5, **ink(0.8)) + star(x, 1.3, 4.6) for x in (-12.5, -2, 8.5)),
        rect(-10, 10, 16, 2, BRASS.deep, rx=1),
    )


def sign_face():
    return group(
        place(-34, 0, slot_machine(), scale=1.08),
        stacked("Daily", "Prize", 62, 18, VIOLET, x=24),
        sparkle(54, -9, 4),
        sparkle(55, 8, 2.5),
    )


def badge_face():
    words = caption("Prize", 42, 16, VIOLET, 16, 9) + caption("Daily", 42, 16, VIOLET, 16, -8)
    return place(-21, 0, slot_machine(), scale=0.76) + words


add_button("lucky-slot.png", "lucky-slot-1.png", 136, 50, VIOLET, sign_face())
add_button("lucky-lotto.png", "lucky-lotto-1.png", 88, 59, VIOLET, badge_face())
