"""The one family of buttons: a painted cap that stands out of a brass socket, and sinks into it when pressed."""

from .carpentry import grain, inner_shadow
from .lettering import title
from .measure import fitted_size
from .palette import BRASS, CREAM, GREEN, OUTLINE, Ramp, mix
from .svg import INK, clip, ellipse, group, linear, place, rect


def _socket(width, height, radius):
    metal = linear((0, BRASS.light), (0.3, BRASS.base), (0.75, BRASS.dark), (1, BRASS.deep), end=(0.08, 1))
    return group(
        rect(0.8, 0.8, width - 1.6, height - 1.6, metal, rx=radius, **INK),
        rect(1.8, 1.8, width - 3.6, height - 3.6, rx=radius - 1, stroke=BRASS.light, stroke_width=0.6, opacity=0.55),
    )


def _cap(x, y, width, height, radius, ramp, gloss):
    paint = linear((0, mix(ramp.light, ramp.base, 0.25)), (0.5, ramp.base), (1, mix(ramp.base, ramp.dark, 0.7)))
    sheen = linear((0, "#fff", 0.55), (1, "#fff", 0.06))
    finish = group(
        group(grain(x, y, width, height, ramp, seed=round(width)), opacity=0.5),
        rect(x + 1.6, y + 1.2, width - 3.2, height * 0.44, sheen, rx=radius - 1.2, ry=radius * 0.8, opacity=gloss),
        rect(x, y - 1, width, height + 1, rx=radius, stroke=ramp.light, stroke_width=1.6, opacity=0.5),
        clip_path=clip(rect(x, y, width, height, rx=radius)),
    )
    spark = ellipse(0, 0, min(4, height * 0.11), min(1.5, height * 0.05), "#fff", opacity=0.85 * gloss)
    corner = radius * 0.3 + 2.6
    return group(
        rect(x, y, width, height, paint, rx=radius), finish, place(x + corner + 1, y + corner, spark, rotate=-35)
    )


def blank_button(width, height, ramp=GREEN, pressed=False, content=None, radius=None):
    """Fills `width` by `height`. `content` is drawn about the middle of the cap, and sinks and dims with it."""
    radius = radius or min(height * 0.3, 15)
    rim, travel = min(4.2, 1.4 + height * 0.06), min(3.6, height * 0.075)
    hollow = (rim, rim, width - 2 * rim, height - 2 * rim)
    bend = max(radius - rim + 1, 2)
    top, cap_height = rim + (travel if pressed else 0), hollow[3] - travel
    paint = Ramp(*(mix(colour, ramp.deep, 0.32) for colour in ramp)) if pressed else ramp
    return group(
        _socket(width, height, radius),
        rect(*hollow, OUTLINE if pressed else mix(ramp.dark, ramp.deep, 0.6), rx=bend),
        _cap(rim, top, hollow[2], cap_height, bend, paint, gloss=0.2 if pressed else 1),
        place(width / 2, top + cap_height / 2, content, opacity=0.82 if pressed else None),
        inner_shadow(*hollow, depth=travel, radius=bend, opacity=0.6) if pressed else None,
        rect(*hollow, rx=bend, stroke=OUTLINE, stroke_width=0.9),
    )


def caption(words, room, largest, ramp, x=0, y=0):
    """A button's words, fitted to `room` and centred on (x, y)."""
    size = fitted_size(title, words, room, largest)
    baseline, edge = y + size * 0.3, max(2, size * 0.17)
    return group(
        title(words, x, baseline + size * 0.06, size, fill=ramp.deep, outline=ramp.deep, edge=edge),
        title(words, x, baseline, size, fill=linear("#fff", CREAM, "#ffe9b0"), outline=ramp.deep, edge=edge),
    )


def button(width, height, words, ramp=GREEN, pressed=False):
    return blank_button(width, height, ramp, pressed, caption(words, width - 22, height * 0.5, ramp))
