"""Costumes, props and comic-strip marks for the scenes in which the cast acts."""

from kit.figures import crew_ball
from kit.figures.cannon import barrel
from kit.figures.features import blush
from kit.figures.shapes import around, disc, ink, mirrored, slab, solid, sphere
from kit.lettering import sentence
from kit.measure import width_of
from kit.palette import BLUE, BRASS, CREAM, CREW, DARK_WOOD, IRON, ORANGE, OUTLINE, PAPER, SNOW, VIOLET, WOOD, mix
from kit.svg import INK, blur, circle, ellipse, group, linear, lit, path, place, radial, rect, rounded, stroke

from .brush import bezier, shadowed, shape, taper


def contact_shadow(x, y, reach, opacity=0.4):
    return ellipse(x + reach * 0.15, y, reach, reach * 0.15, "#0c1440", opacity=opacity, filter=blur(reach * 0.05))


def standing(x, ground, figure, scale, half=12.5, tilt=0):
    """A figure `half` high from its middle to its foot, on the ground with its shadow."""
    return contact_shadow(x, ground, half * scale * 1.1) + place(
        x, ground - half * scale, figure, scale=scale, rotate=tilt
    )


def stack(x, ground, scale, *rows):
    """Rows of boxes from the ground up, each centred on x."""
    boxes = (
        place((column - (len(row) - 1) / 2) * 32, -16 - level * 32, box)
        for level, row in enumerate(rows)
        for column, box in enumerate(row)
    )
    return contact_shadow(x, ground, len(rows[0]) * 20 * scale) + place(x, ground, boxes, scale=scale)


def captain(mood, **changes):
    brim = "M-17-7Q-13-11-10-17Q0-25 10-17Q13-11 17-7Q14-4 10-6.5Q0-10.5-10-6.5Q-14-4-17-7z"
    braid = stroke("M-15.5-7Q-12-11-9.2-16Q0-23 9.2-16Q12-11 15.5-7", BRASS.base, 1)
    feather = "M4-18Q3-28 12-28Q19-28 19-21Q17-23 16-22.6L16.4-20.6Q14.6-21.6 13.4-21l.2 2Q10-19 9-15z"
    plume = shape(feather, linear("#fff", "#fff", BLUE.light), stroke("M6-17Q7-27 16-25", BLUE.base, 0.5), width=0.7)
    hat = plume, shape(brim, linear(BLUE.dark, BLUE.deep, end=(0.6, 1)), braid, width=0.9)
    badge = circle(0, -14, 2.5, rounded(BRASS), **ink(0.5))
    return crew_ball(mood, dress=None, **changes) + place(0, 0.6, hat, badge, rotate=-5)


def sleeper():
    lids = stroke("M-6.2-1.5q2.6 3 5.2 0M1.2-1.5q2.6 3 5.2 0", OUTLINE, 1)
    face = sphere(12.5, CREW, blush(7.6, 3.2, 2.2)), lids, ellipse(0.5, 5.5, 1.8, 2.2, "#4a1016", **ink(0.6))
    cap = "M-12-4Q-2-10 11.5-5Q9-17-4-16Q-15-15-18-3l3-1q1-3 3-4z"
    stripes = stroke("M-13-18l5 14M-6-19l3 14M1-19l2 14M8-18l1 14", CREAM, 2.2)
    return group(face, shape(cap, lit(BLUE), stripes, width=0.8), circle(-17, -2, 2.6, CREAM, **ink(0.7)))


def witch_hat():
    """Its brim lies on the origin."""
    cone = "M-10-1Q-7-14-1-24Q6-28 14-20Q8-21 5-19Q7-9 10-1Q0 3-10-1z"
    band = stroke("M-11-4Q0 0 11-4", ORANGE.base, 3.6) + rect(-2.5, -4.6, 5, 5, stroke=BRASS.light, stroke_width=1)
    return ellipse(0, 0, 19, 3.8, lit(VIOLET), **ink(0.9)) + shape(cone, lit(VIOLET), band, width=0.9)


def present(paper, ribbon):
    """Wrapped, and the size of a box."""
    dots = [circle(x, y, 1.3, "#fff", opacity=0.6) for x in (-11, -6, 7, 12) for y in (-11 + x % 2 * 4, 7 + x % 2 * 4)]
    bands = (rect(-3, -16, 6, 32, lit(ribbon), **ink(0.5)), rect(-16, -3, 32, 6, lit(ribbon), **ink(0.5)))
    bow = path("M0 0Q-9-10-10-3T0 0Q9-10 10-3T0 0l-6 9M0 0l6 9", ribbon.light, **ink(0.7))
    return (
        solid(slab(-15.4, -15.4, 30.8, 30.8), lit(paper), dots, bands)
        + bow
        + circle(0, 0, 2.2, ribbon.base, **ink(0.6))
    )


def _truck(radius):
    studs = around(6, circle(radius * 0.55, 0, 0.8, IRON.light, **ink(0.3)))
    tyre = circle(0, 0, radius - 1.2, stroke=IRON.base, stroke_width=1.8)
    return solid(disc(radius), lit(WOOD), tyre, studs, depth=0.6) + circle(0, 0, 2.4, rounded(BRASS), **ink(0.7))


def deck_gun(aim, load=None, **firing):
    """The cannon on a wheeled carriage that stands on the origin. `load` looks out of its muzzle."""
    cheek = "M-30-8v-9h9v-6h9v-6H-6a8 8 0 0 0 16 0h6l6 21z"
    seams = stroke("M-30-16H30M-30-23H30", DARK_WOOD.deep, 0.6)
    return group(
        contact_shadow(0, 0, 38),
        place(2, -31, place(48, 0, load, rotate=aim * 0.5), barrel(**firing), rotate=-aim),
        solid(cheek, lit(DARK_WOOD._replace(light=WOOD.base)), seams, depth=0.8, shine=0.25),
        circle(2, -30, 4.6, rounded(BRASS), **ink(0.9)),
        place(-19, -8, _truck(8)),
        place(13, -10, _truck(10)),
    )


def puff(x, y, size):
    """Smoke, spray or powder snow."""
    billows = ((-9, 3, 7), (0, -4, 9), (10, 1, 7.5), (3, 6, 7), (-17, -6, 2.4), (19, -9, 2), (8, -17, 1.5))
    rims = [circle(px, py, radius + 0.6, SNOW.deep) for px, py, radius in billows]
    shade = [circle(px, py, radius, SNOW.dark) for px, py, radius in billows]
    light = [circle(px - radius * 0.1, py - radius * 0.14, radius * 0.84, "#fff") for px, py, radius in billows]
    return place(x, y, rims, shade, light, scale=size)


def trail(flight, colour, width):
    """The streak behind something that has flown along a Bezier curve."""
    lines = (
        place(0, offset * width, taper([bezier(flight, start + (1 - start) * i / 3) for i in range(4)], colour, 0, 2.4))
        for offset, start in ((-0.36, 0.55), (0.05, 0.4), (0.38, 0.62))
    )
    return group(taper(flight, linear((0, colour, 0.45), (1, colour, 0.85), end=(1, 0)), width * 0.15, width), lines)


def speech(words, x, y, speaker, size=14):
    """A balloon about (x, y), whose tail points at the point `speaker`."""
    half, (to_x, to_y) = width_of(sentence, words, size) / 2 + 10, speaker
    root = min(max(to_x, x - half + 16), x + half - 16)
    parts = (
        slab(x - half, y - size, half * 2, size * 2, size * 0.9),
        f"M{root - 6} {y}Q{root - 4} {to_y - 6} {to_x} {to_y}Q{root + 3} {to_y - 10} {root + 8} {y}z",
    )
    balloon = [path(part, **ink(3)) for part in parts], [path(part, "#fff") for part in parts]
    return shadowed(1.5, 2, 1, 0.35, balloon) + sentence(words, x, y + size * 0.34, size, fill=OUTLINE, outline=None)


def caption(words, x, y, size=15):
    """The narrator's words on a strip of parchment about (x, y)."""
    half = width_of(sentence, words, size) / 2 + 14
    strip = f"M{-half}-12q{half}-3 {2 * half} 0l-3 6 3 4-2 6 2 8q{-half}-3 {-2 * half} 0l3-7-3-5 2-5z"
    sheet = shadowed(1.5, 2.5, 1.2, 0.5, solid(strip, linear(PAPER.light, PAPER.base), shade=PAPER.deep))
    return place(x, y, sheet, sentence(words, 0, size * 0.28, size, fill=OUTLINE, outline=None))


def banner(x, y, width, height, ramp):
    """A ribbon about (x, y), whose forked ends reach 0.7 of `height` beyond it on each side."""
    half, top = width / 2, -height / 2
    end = f"M{half - 10} {top + 6}h{height * 0.7 + 10}l{-height * 0.3} {height * 0.45}l{height * 0.3} {height * 0.45}H{half - 10}z"
    fold = f"M{half - 10} {-top - 2}h10v2l-10 {6 - height * 0.1}z"
    tail = path(end, linear(ramp.base, ramp.dark, ramp.dark), **INK) + path(fold, ramp.deep, **ink(0.8))
    front = f"M{-half} {top}q{half}-7 {width} 0v{height}q{-half}-7 {-width} 0z"
    hems = (
        stroke(f"M{-half} {edge}q{half}-7 {width} 0", BRASS.light, 0.8, opacity=0.8) for edge in (top + 3, -top - 3)
    )
    cloth = solid(front, linear(mix(ramp.base, ramp.light, 0.3), ramp.base, ramp.dark), hems, depth=0.8, shine=0.25)
    return place(x, y, shadowed(1, 2.5, 1.5, 0.45, mirrored(tail), cloth))
