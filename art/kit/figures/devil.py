"""The stowaway: a box of a devil, 32 square, whose horns reach into its upper corners."""

from typing import NamedTuple

from ..palette import CREAM, DEVIL, OUTLINE, PAPER, Ramp, mix
from ..svg import ellipse, group, linear, path, place, radial, stroke
from .features import eye, lip_heights, lips, mouth, upper_teeth
from .shapes import WHITE, ink, mirrored, solid, within

HEAD = "M-7-15.4H7Q15.4-15.4 15.4-7V12Q15.4 15.4 12 15.4H-12Q-15.4 15.4-15.4 12V-7Q-15.4-15.4-7-15.4Z"
HAIR = "#33101e"
FURY = Ramp("#f0483c", "#c4142a", "#800f2c", "#42081c")
EYE_YELLOW = linear("#fffbd0", "#ffe14d")


class Face(NamedTuple):
    smile: float = 1.6  # negative for a snarl
    gape: float = 0  # up to 10
    width: float = 7.4  # half of the mouth's
    smirk: float = -7  # the mouth's tilt in degrees
    clench: float = 0  # 1 for gritted teeth
    look: tuple = (-0.6, 0.35)
    lid: float = 0.3  # 1 is squeezed shut
    frown: float = 0.8  # 1 is fierce, -1 is worried
    cocked: float = 0  # how far the right brow is raised
    fury: float = 0  # darkens the face, up to 1
    tears: float = 0
    shake: float = 0  # the face's tilt in degrees


MOODS = {
    "smirk": Face(smile=2.2, cocked=1),
    "scowl": Face(smile=-0.7, width=7.4, smirk=-7, cocked=0.45),
    "grin": Face(smile=3.6, gape=4.6, width=10.4, smirk=-3, clench=1, lid=0.34, cocked=0.5),
    "laugh": Face(smile=3.2, gape=9.2, width=10.8, smirk=0, lid=1, frown=0.25, tears=1),
    "rage": Face(smile=-6, gape=8.4, width=10.2, smirk=0, lid=0.26, frown=1.35, fury=1, look=(0, 0.2)),
    "shocked": Face(smile=-3.4, gape=7, width=5.2, smirk=0, lid=0, frown=-0.7, look=(0, 0)),
    "beaten": Face(smile=-2.2, gape=1.6, width=6, smirk=8, lid=0.5, frown=-0.8, look=(0, 0.8)),
}


def devil(mood="smirk", tail=False, **changes):
    """`mood` is a `Face` or a name in `MOODS`, and `changes` alter its fields. The tail reaches to x 29."""
    face = (MOODS[mood] if isinstance(mood, str) else mood)._replace(**changes)
    skin = Ramp(*(mix(calm, furious, face.fury) for calm, furious in zip(DEVIL, FURY)))
    features = place(0, -face.gape * 0.13, _mouth(face, skin), _eyes(face, skin), _snout(face, skin), rotate=face.shake)
    flesh = radial((0, skin.light), (0.5, skin.base), (1, skin.dark), centre=(0.34, 0.28), radius=0.9)
    return group(
        tail and _tail(skin),
        solid(HEAD, flesh, _hair(), shade=skin.deep, depth=1.9, shine=0.3),
        mirrored(_horn(skin)),
        within(HEAD, features),
        face.fury > 0.6 and mirrored(place(12, 2.4, _steam(), scale=face.fury)),
    )


def _hair():
    peak = "M-8-16Q-6-12.6-3.4-12.4Q-1.2-12 0-9.2Q1.2-12 3.4-12.4Q6-12.6 8-16Z"
    return group(path(peak, HAIR), stroke("M-3.6-13.8Q-1.6-13.6-.7-12.4", "#96566a", 0.6))


def _horn(skin):
    shape = "M6.4-11.2Q11.4-11.6 13.7-15.5Q16.8-9.6 11.2-6.2Q7.2-7 6.4-11.2Z"
    rings = stroke("M8.8-11.8Q9.6-8.4 13-7.4M11.4-13Q12.2-10.6 14.8-10", PAPER.deep, 0.45, opacity=0.7)
    return group(
        ellipse(9, -8.4, 3.9, 2.9, skin.deep, opacity=0.4),
        path(shape, linear(WHITE, CREAM, PAPER.dark, start=(0.6, 0), end=(0.4, 1))),
        within(shape, rings),
        path(shape, **ink(0.9)),
    )


def _steam():
    snort = "M-1.6 1.6Q-1.4-.2-.6-.6A1.2 1.2 0 0 1 1-2.2A1.2 1.2 0 0 1 2.6-.4A1.2 1.2 0 0 1 1 1Z"
    return path(snort, WHITE, **ink(0.45))


def _tail(skin):
    line = "M13 11C23 14 27 8 23 3Q20-1 24-5"
    return group(
        stroke(line, OUTLINE, 4),
        stroke(line, skin.base, 1.9),
        path("M28.4-10.4Q28.6-4.6 26.6-1.6Q25.4-4.4 20.4-6.4Q23.6-9.4 28.4-10.4Z", skin.base, **ink(1)),
    )


def _eyes(face, skin):
    for side in (-1, 1):
        raised = face.cocked if side > 0 else 0
        slant, lid = face.frown * 22 - raised * 12, face.lid - raised * 0.12
        if face.lid >= 1:
            yield place(side * 6, -1.2, _squeezed_eye(face.tears), scale=(side, 1))
        else:
            style = {"skin": skin.dark, "white": EYE_YELLOW, "pupil": 0.5 - face.fury * 0.17, "line": 0.8}
            yield place(side * 5.9, -1.3, eye(4.3, 4.1, face.look, lid, -side * slant, **style))
        height = -6.6 + (min(lid, 0.5) * 7.4 if face.lid < 1 else 0.8) - raised * 0.7
        yield place(side * 5.7, height, place(0, 0, _brow(), rotate=-slant), scale=(side, 1))


def _brow():
    return path("M-4.9.9Q-5.6-.6-4.4-1.7Q1-2.9 6.4-.2L4.8-.1 5.8.9Q0 0-4.9.9Z", HAIR, **ink(0.4, HAIR))


def _squeezed_eye(tears):
    drop = path("M0 0Q3.4.4 3.6 2.4A1.3 1.3 0 0 1 1 2.8Z", "#bfefff", **ink(0.5))
    return group(
        stroke("M3.6-2.2Q0-1.8-3 .8Q.6-.4 4 .6", OUTLINE, 1.3),
        tears > 0 and place(4.6, -0.8, drop, scale=tears, rotate=-18),
    )


def _snout(face, skin):
    return place(
        0,
        2.5,
        ellipse(0.3, 0.7, 2.5, 1.6, skin.deep, opacity=0.35),
        ellipse(0, 0, 2.3, 1.6, linear(skin.light, skin.base)),
        stroke("M-2.3.2Q-2 1.6 0 1.7Q2 1.6 2.3.2", skin.deep, 0.6),
        ellipse(-0.7, -0.6, 0.8, 0.45, WHITE, opacity=0.6),
        scale=1 + face.fury * 0.1,
    )


def _mouth(face, skin):
    upper, lower = lip_heights(face.smile, face.gape)
    beard = path("M-2.5 0Q0 .9 2.5 0Q2.2 3 .4 5Q-2 3-2.5 0Z", HAIR)
    shape = lips(face.width, face.smile, face.gape)
    return place(
        0,
        7.3 - face.gape * 0.2 - min(face.smile, 0) * 0.42,
        place(0, 0.9, stroke(shape, skin.light, 1, opacity=0.55)),
        face.gape < 6.5 and place(0, lower + 2.2 - face.gape * 0.2, beard, scale=(1, 1 - face.gape * 0.1)),
        mouth(face.width, face.smile, face.gape, _teeth(face, shape, lower), line=1),
        face.clench < 0.5 and _fangs(face, upper),
        rotate=face.smirk,
    )


def _teeth(face, shape, lower):
    if face.clench >= 0.5:
        return group(path(shape, linear(WHITE, PAPER.base)), _bite(face, lower - face.gape / 2))
    tusks = mirrored(path(f"M{face.width * 0.36} {lower}l1.3-2.9 1.4 2.4Z", CREAM, **ink(0.4)))
    return group(upper_teeth(shape, min(face.gape * 0.25, 1.4)), face.gape > 6 and tusks)


def _bite(face, middle):
    """The zigzag where clenched teeth meet."""
    sag = face.smile * 0.9 / face.width**2
    points = (f"{tooth * 1.9} {middle - sag * (tooth * 1.9) ** 2 + (-1) ** tooth * 1.15}" for tooth in range(-6, 7))
    return stroke("M" + "L".join(points), OUTLINE, 0.6)


def _fangs(face, upper):
    x, length = face.width * 0.58, 3 + face.gape * 0.08
    drop = -face.smile / 2 - upper
    bend = 3.4 if face.smile < 0 < face.gape else 2  # a snarl's upper lip is squarer than a smile's
    inner, outer = (upper + drop * ((x + offset) / face.width) ** bend for offset in (-1.3, 1.3))
    fang = f"M{x - 1.3} {inner}L{x + 1.3} {outer}Q{x + 1.2} {outer + length * 0.6} {x} {(inner + outer) / 2 + length}Z"
    return mirrored(path(fang, WHITE, **ink(0.55)))
