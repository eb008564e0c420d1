"""The round yellow crew, 25 across."""

from typing import NamedTuple

from ..palette import BERRY, BLUE, CREW, GREEN, ORANGE, OUTLINE, SNOW, mix
from ..svg import circle, ellipse, group, linear, lit, path, place, radial, rounded, stroke
from .features import blush, eye, lip_heights, lolling_tongue, mouth, shut_eye, wobbly_mouth
from .shapes import WHITE, cord, gloss, ink, mirrored, oval, sphere

RADIUS = 12.5


class Face(NamedTuple):
    smile: float = 2.0  # negative for a frown
    gape: float = 0  # up to 6
    width: float = 4.3  # half of the mouth's
    smirk: float = 0  # the mouth's tilt in degrees
    tongue: float = 0  # how far it hangs out, up to 5
    look: tuple = (0.3, 0.1)
    lids: tuple = (0, 0)  # left and right, 1 is shut
    stare: float = 0  # 1 for eyes wide open
    frown: float = 0  # 1 is fierce, -1 is worried
    wobble: float = 0  # above 0.5 the mouth is a wavy line


MOODS = {
    "calm": Face(),
    "grin": Face(smile=2.4, gape=5.6, width=6.1, look=(0.1, -0.2), stare=0.25),
    "joy": Face(smile=2.4, gape=5.6, width=6.1, lids=(1, 1)),
    "wink": Face(smile=2.4, gape=2.4, width=5.1, smirk=-13, lids=(0, 1), look=(0.5, 0)),
    "cheeky": Face(smile=1.6, gape=2.2, width=4.9, smirk=6, tongue=4.8, lids=(1, 1)),
    "dizzy": Face(smile=0, width=4.6, stare=1, look=(0, -1), wobble=1),
    "shocked": Face(smile=-1.8, gape=4.6, width=2.7, stare=1, look=(0, 0)),
    "sad": Face(smile=-1.7, width=3.2, lids=(0.3, 0.3), frown=-1, look=(0, 0.6)),
    "fierce": Face(smile=1.4, gape=3, width=5.2, smirk=-7, lids=(0.3, 0.3), frown=1, look=(0.9, 0.2)),
}


def crew_ball(mood="calm", dress="sailor", **changes):
    """`mood` is a `Face` or a name in `MOODS`, and `changes` alter its fields.

    `dress` is "sailor", "christmas", "halloween" (a jack-o'-lantern, whose face is fixed) or None.
    """
    if dress == "halloween":
        return _lantern()
    face = (MOODS[mood] if isinstance(mood, str) else mood)._replace(**changes)
    hat = {"sailor": _bandana, "christmas": _winter_cap, None: tuple}[dress]()
    return group(sphere(RADIUS, CREW, blush(7.4, 3.4, 2.2), hat), _eyes(face), _mouth(face))


def _eyes(face):
    """A happy eye narrows as it closes; only a frown or a worry brings the lid down over it."""
    for side, lid in zip((-1, 1), face.lids):
        covered = lid * min(abs(face.frown) + 0.2, 1)
        rx, ry = 3 + face.stare * 0.5, (3.7 + face.stare * 0.45) * (1 - lid + covered * 0.9)
        style = {"skin": mix(CREW.base, CREW.dark, 0.5), "pupil": (0.7 - face.stare * 0.2) * max(rx * 0.8 / ry, 1)}
        opened = eye(rx, ry, face.look, covered, -side * face.frown * 22, line=0.6 + lid * 0.4, **style)
        yield place(side * (3.7 + face.stare * 0.15), -1.3 - face.gape * 0.07, opened if lid < 1 else shut_eye(2.6))


def _mouth(face):
    if face.wobble > 0.5:
        return place(0, 6.4, wobbly_mouth(face.width, face.wobble * 1.5), rotate=face.smirk)
    upper, _ = lip_heights(face.smile, face.gape)
    tongue = face.tongue > 0 and place(0.3, upper + 0.9, lolling_tongue(1.5 + face.tongue * 0.24, face.tongue))
    y = 5.3 - face.gape * 0.2 - min(face.smile, 0) * 0.9
    return place(0, y, mouth(face.width, face.smile, face.gape), tongue, rotate=face.smirk)


def _bandana():
    cloth = "M-14-2.6Q-3-9.6 14-4.4V-14H-14Z"
    ends = "M-10.3-4.2Q-13-1.6-11.4 1.8Q-9.2-.8-10.3-4.2ZM-10-4.2Q-9.9-1.2-7.9.2Q-7.3-3-10-4.2Z"
    dots = (-8.6, -6.9), (-4.6, -9.6), (-1.2, -7.9), (1.6, -10.6), (4.6, -8), (8, -8.4)
    return group(
        place(0, 1.1, path(cloth, CREW.deep, opacity=0.35)),
        path(cloth, linear((0.2, BLUE.light), (0.5, BLUE.base), (1, BLUE.dark), end=(0.8, 1)), **ink(0.75)),
        [circle(x, y, 0.72, WHITE) for x, y in dots],
        path(ends, BLUE.base, **ink(0.6)),
        circle(-9.8, -4.5, 1.45, rounded(BLUE), **ink(0.6)),
    )


def _winter_cap():
    fur = "M-13-2.4Q-1-9.4 13-3"
    return group(
        place(0, 2.2, stroke(fur, CREW.deep, 1.6, opacity=0.3)),
        path(f"{fur}V-14H-13Z", lit(BERRY)),
        cord(fur, SNOW.dark, 2.1, 0.55),
        place(0, -0.35, stroke(fur, WHITE, 1.4)),
        path("M1-12.6Q10-13 11.4-3L8.6-2.6Q7.4-8.4 3.6-9.2", BERRY.base, **ink(0.6)),
        circle(9.7, -1.2, 2.2, rounded(SNOW), **ink(0.6)),
    )


def carved_face():
    """A jack-o'-lantern's eyes, nose and grin, lit from within, 18 across."""
    eyes = "M-7.4-.4-4.8-5.6-1.6-.9Q-4.4.2-7.4-.4ZM7.4-.4 4.8-5.6 1.6-.9Q4.4.2 7.4-.4Z"
    grin = "M-8.2 2Q-6 3.4-3.8 3.7V5.4H-1.5V4Q4 4.2 8.2 2Q7.4 6.6 3.7 8.1V6.5H1.4V8.7Q-6.8 9.4-8.2 2Z"
    cuts = f"{eyes}M0 0 1.3 2.2H-1.3Z{grin}"
    candle = radial(WHITE, CREW.light, CREW.base, centre=(0.5, 0.6), radius=0.6)
    return group(path(cuts, candle, **ink(0.85)), mirrored(ellipse(4.3, -1.7, 1, 1.25, OUTLINE)))


def _lantern():
    ribs = [path(oval(0, 0.6, rx, 12), **ink(0.7, ORANGE.deep), opacity=0.5) for rx in (3.4, 8.4)]
    leaves = path("M-5.6-9.4Q-3-13 0-12Q3-13 5.6-9.4Q3-9.8 2-9L0-7.4-2-9Q-3-9.8-5.6-9.4Z", lit(GREEN), **ink(0.6))
    return group(sphere(RADIUS, ORANGE, ribs, leaves), gloss(RADIUS, 0.6), carved_face())
