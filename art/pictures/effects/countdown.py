"""The tiny bomb's three, two, one, each hotter than the last."""

from kit.catalogue import add_centred
from kit.lettering import title
from kit.palette import CREAM, CREW, DEVIL, ORANGE, OUTLINE
from kit.svg import group, linear


def numeral(count, ramp):
    def layer(y, **style):
        return title(str(count), 0, y, 56, **style)

    return group(
        layer(19.5, fill=OUTLINE, edge=9),
        layer(18, fill=OUTLINE, edge=9),
        layer(18, fill=CREAM, outline=CREAM, edge=6),
        layer(18, fill=linear((0.2, ramp.light), (0.5, ramp.base), (0.85, ramp.dark)), outline=ramp.deep, edge=2.2),
    )


for count, ramp in ((3, CREW), (2, ORANGE), (1, DEVIL)):
    add_centred(f"blast{count}.png", 53, 58, numeral, count, ramp)
