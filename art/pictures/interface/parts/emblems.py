"""The signs on buttons, each about 20 pixels across and centred on the origin."""

from typing import NamedTuple

from kit.palette import CREAM
from kit.svg import group, path, place, stroke


class Emblem(NamedTuple):
    solid: str = ""
    line: str = ""
    weight: float = 3.2
    engraving: str = ""


PLAY = Emblem("M-6 -8L8 0L-6 8Z")
ONWARD = Emblem("M-8 -7L0 0L-8 7ZM1 -7L9 0L1 7Z")
AGAIN = Emblem("M8.5 -8.5V-1.5H1.5Z", "M6 4.5A7 7 0 1 1 4.5 -4.8")
HOME = Emblem("M0 -8.5L9 0H6V7.5H2.5V2H-2.5V7.5H-6V0H-9Z")
DOOR = Emblem("M3.5 -4.5L9 0L3.5 4.5Z", "M0 -7.5H-7.5V7.5H0M-2 0H4", 2.6)
HELM = Emblem(
    line="M6 0A6 6 0 1 1 -6 0A6 6 0 1 1 6 0M-9 0H9M-4.5 -7.8L4.5 7.8M4.5 -7.8L-4.5 7.8", weight=2.1
)
NOTE = Emblem(
    "M-3 -6L7 -8.5V-5L-3 -2.5ZM-3 6a3 2.4 0 1 1 0 -.1ZM7 4a3 2.4 0 1 1 0 -.1Z", "M-3 6V-6M7 4V-8", 1.6
)
LOUDSPEAKER = Emblem("M-9 -3H-5.5L0 -7.5V7.5L-5.5 3H-9Z", "M4 -3Q6 0 4 3M7 -6.5Q11.5 0 7 6.5", 1.7)
CROSS = Emblem(line="M-6 -6L6 6M6 -6L-6 6", weight=4.4)
SLASH = Emblem(line="M-8 -8L8 8", weight=2.4)
TICK = Emblem(line="M-7.5 .5L-2.5 6L8 -7", weight=4.4)
LEFT = Emblem("M-8 0L0 -7.5V-3H7V3H0V7.5Z")
RIGHT = Emblem("M8 0L0 -7.5V-3H-7V3H0V7.5Z")
HEART = Emblem("M0 8C-15 -2 -6 -13 0 -4.5C6 -13 15 -2 0 8Z")
ENVELOPE = Emblem("M-9 -6H9V6H-9Z", engraving="M-9 -6L0 1.5L9 -6M-9 6L-3 -.5M9 6L3 -.5")
SPEECH = Emblem(
    "M-5 -7H5Q9 -7 9 -3V0Q9 4 5 4H0L-6 9L-5 4Q-9 4 -9 0V-3Q-9 -7 -5 -7Z", engraving="M-5 -3.5H5M-5 .5H2"
)
MEGAPHONE = Emblem("M-9 -2.5H-4L5 -8V7L-1 3.5L0 8H-3L-4.5 2.5H-9Z", "M9 -2V1", 1.6, "M-4 -2.5V2.5")


def emblem(sign, x, y, size, outline, fill=CREAM):
    def layer(colour, spread):
        return group(
            path(sign.solid, colour, stroke=colour, stroke_width=1 + spread, stroke_linejoin="round"),
            stroke(sign.line, colour, sign.weight + spread),
        )

    edge = layer(outline, 3.4)
    return place(x, y, place(0, 1.2, edge), edge, layer(fill, 0), stroke(sign.engraving, outline, 1.1), scale=size / 20)
