"""Headings, and the ribbons, scrolls and dim surrounds that carry words."""

from random import Random

from kit.carpentry import field
from kit.figures.shapes import ink
from kit.lettering import sentence, title
from kit.measure import fitted_size
from kit.palette import BLUE, BRASS, HOLD, OUTLINE, PAPER, mix
from kit.svg import INK, clip, group, linear, path, place, rect, stroke

from .ornaments import GOLD

SCREEN = (480, 320)
CONTINUE = "Tap or click to continue"
BROWN_INK = "#4a2810"
LABEL_COLOUR = BRASS.light


def heading(words, x, y, room, largest, ramp=GOLD, anchor="middle"):
    """Raised lettering, fitted to `room` and centred on the height `y`."""
    size = fitted_size(title, words, room, largest)
    baseline, edge, depth = y + size * 0.28, size * 0.1 + 1.8, size * 0.075
    paint = linear((0.15, ramp.light), (0.5, ramp.base), (0.85, mix(ramp.base, ramp.dark, 0.8)))
    return group(
        title(words, x, baseline + depth, size, fill=OUTLINE, edge=edge, anchor=anchor),
        title(words, x, baseline, size, fill=OUTLINE, edge=edge, anchor=anchor),
        title(words, x, baseline + depth * 0.8, size, fill=mix(ramp.dark, ramp.deep, 0.5), outline=None, anchor=anchor),
        title(words, x, baseline, size, fill=paint, outline=None, anchor=anchor),
    )


def lines(texts, x, y, room, largest, **style):
    """Lines of one size, fitted to `room`, as a block centred on the height `y`."""
    size = min(fitted_size(sentence, words, room, largest) for words in texts)
    pitch = size * 1.14
    first = y - pitch * (len(texts) - 1) / 2 + size * 0.33
    return group(sentence(words, x, first + pitch * row, size, **style) for row, words in enumerate(texts))


def writing(texts, x, y, room, largest):
    """`lines` in ink, for paper."""
    return lines(texts, x, y, room, largest, fill=BROWN_INK, outline=None)


def inked_title(words, x, y, room, largest, colour=BLUE.deep):
    size = fitted_size(title, words, room, largest)
    return title(words, x, y + size * 0.3, size, fill=colour, outline=None)


def label(words, right, y, room, largest=14):
    """The name of a number that the game writes to the right of it."""
    return lines([words], right, y, room, largest, fill=LABEL_COLOUR, anchor="end")


def gauge(x, y, width, height):
    """A brass-rimmed hollow for what the game writes."""
    radius = min(height / 2, 9)
    metal = linear(BRASS.light, BRASS.base, BRASS.dark)
    return group(
        rect(x - 2, y - 2, width + 4, height + 4, metal, rx=radius + 2, **ink(1)),
        field(x, y, width, height, radius),
    )


def _ribbon_tail(half, height, ramp):
    top, low, reach = -height * 0.28, height * 0.68, half + height * 0.75
    return group(
        path(
            f"M{half - 16} {top}Q{half} {top - 2} {reach} {top + 2}L{reach - height * 0.3} {(top + low) / 2 + 1}"
            f"L{reach + 1} {low + 2}Q{half} {low - 2} {half - 16} {low}Z",
            linear(ramp.deep, ramp.dark, ramp.base, end=(1, 0)),
            **INK,
        ),
        path(f"M{half} {height / 2}L{half - 16} {low}V0Z", ramp.deep, **INK),
    )


def ribbon(x, y, width, height, ramp=BLUE):
    """A swallow-tailed banner centred on (x, y). The tails reach three quarters of `height` beyond `width`."""
    half, rise = width / 2, height / 2

    def hem(level):
        return f"M{-half} {level}Q0 {level - 4} {half} {level}"

    band = f"{hem(-rise)}Q{half + 2} 0 {half} {rise}Q0 {rise - 4} {-half} {rise}Q{-half - 2} 0 {-half} {-rise}Z"
    folds = linear((0, ramp.deep, 0.6), (0.1, ramp.deep, 0), (0.9, ramp.deep, 0), (1, ramp.deep, 0.7), end=(1, 0))
    tail = _ribbon_tail(half, height, ramp)
    return place(
        x,
        y,
        tail,
        place(0, 0, tail, scale=(-1, 1)),
        place(0, 2.5, path(band, "#000", opacity=0.3)),
        path(band, linear(mix(ramp.light, ramp.base, 0.6), ramp.base, ramp.dark)),
        (stroke(hem(level), BRASS.light, 0.8, stroke_dasharray="3 2", opacity=0.8) for level in (3 - rise, rise - 3)),
        path(band, folds, **INK),
    )


def banner(words, x, y, width, height, ramp=BLUE):
    return ribbon(x, y, width, height, ramp) + heading(words, x, y - 2, width - 24, height * 0.72)


def _worn_edge(start, end, chance):
    """Points from one corner of a sheet to the next, with a nick here and there."""
    (x0, y0), (x1, y1) = start, end
    length = abs(x1 - x0) + abs(y1 - y0)
    along_x, along_y = (x1 - x0) / length, (y1 - y0) / length
    for distance in range(4, round(length) - 6, 14):
        nicked = distance > 4 and chance.random() < 0.13
        for ahead, inward in ((0, 0), (1.6, 3.2), (3, 0)) if nicked else ((0, chance.uniform(-0.5, 0.7)),):
            run = distance + ahead
            yield x0 + along_x * run - along_y * inward, y0 + along_y * run + along_x * inward
    yield x1 - along_x * 3, y1 - along_y * 3


def parchment(x, y, width, height, seed=0, tail=""):
    """A worn sheet. `tail` is the path of a speech tail that starts and ends inside the sheet."""
    chance = Random(seed)
    corners = [(x, y), (x + width, y), (x + width, y + height), (x, y + height)]
    points = (point for side in zip(corners, corners[1:] + corners) for point in _worn_edge(*side, chance))
    outline = "M" + "L".join(f"{px:.1f} {py:.1f}" for px, py in points) + "Z"
    paper = linear(PAPER.light, PAPER.base, start=(0, y), end=(0, y + height * 1.2), gradientUnits="userSpaceOnUse")
    ageing = (stroke(outline, PAPER.dark, band, opacity=0.16) for band in (3, 7, 12))
    return group(
        place(1, 2.5, path(outline, "#000"), path(tail, "#000"), opacity=0.35),
        stroke(outline + tail, OUTLINE, 2.4),
        path(outline, paper),
        group(ageing, clip_path=clip(path(outline))),
        path(tail, paper),
    )


def _roller(x, y, height):
    paper = linear(PAPER.dark, PAPER.light, PAPER.base, PAPER.deep, end=(1, 0))
    return group(
        rect(x - 2.5, y - 5, 5, height + 10, linear(BRASS.light, BRASS.dark, end=(1, 0)), rx=2.5, **INK),
        rect(x - 5, y - 1.5, 10, height + 3, paper, rx=2.5, **INK),
    )


def scroll(x, y, width, height, seed=0):
    """Parchment between two rollers, which stand out 6 pixels on every side."""
    return group(parchment(x, y, width, height, seed), _roller(x, y, height), _roller(x + width, y, height))


def dim(opacity=0.62):
    return rect(0, 0, *SCREEN, mix(HOLD.deep, "#000000", 0.5), opacity=opacity)
