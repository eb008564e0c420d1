"""Planks, rope and brass. Grain is drawn as strokes rather than noise, which keeps the renders small."""

import math
from random import Random

from .palette import BRASS, DARK_WOOD, IRON, OUTLINE, ROPE, WOOD, mix
from .svg import INK, blur, circle, clip, ellipse, group, linear, lit, path, place, rect, rounded, stroke

FRAME = 11


def _streak(chance, width, height, ramp):
    """One line of grain: a wavy sliver that tapers at both ends."""
    length = chance.uniform(0.2, 0.7) * min(width, 220) + 8
    x, y = chance.uniform(-length / 2, width - length / 2), chance.uniform(0, height)
    sway, girth = chance.uniform(-2.2, 2.2), chance.uniform(0.4, 1.3)
    near, far = x + length / 3, x + 2 * length / 3
    outline = (
        f"M{x:.1f} {y:.1f}C{near:.1f} {y + sway:.1f} {far:.1f} {y - sway:.1f} {x + length:.1f} {y:.1f}"
        f"C{far:.1f} {y - sway + girth:.1f} {near:.1f} {y + sway + girth:.1f} {x:.1f} {y:.1f}"
    )
    return path(outline, chance.choice((ramp.deep, ramp.deep, ramp.light)), opacity=chance.uniform(0.18, 0.42))


def _knot(x, y, ramp):
    rings = (ellipse(x, y, 2.4 * r**1.35, 1.25 * r, stroke=ramp.deep, stroke_width=0.5) for r in (1.5, 2.4, 3.3))
    return group(ellipse(x, y, 2.2, 1.2, ramp.deep), rings, opacity=0.4)


def grain(x, y, width, height, ramp=WOOD, seed=0):
    """Grain that runs along x, on a clear ground, clipped to the rectangle."""
    chance = Random(seed)
    count = round(height * max(width, 120) / 190) + 2
    marks = [_streak(chance, width, height, ramp) for _ in range(count)]
    if height > 14 and width > 50 and chance.random() < 0.45:
        marks.append(_knot(chance.uniform(0.15, 0.85) * width, chance.uniform(0.3, 0.7) * height, ramp))
    return place(x, y, group(marks, clip_path=clip(rect(0, 0, width, height))))


def rivet(x, y, radius=2, ramp=BRASS):
    return group(
        circle(x + radius * 0.2, y + radius * 0.35, radius * 1.1, OUTLINE, opacity=0.35),
        circle(x, y, radius, rounded(ramp), stroke=ramp.deep, stroke_width=min(0.7, radius * 0.35)),
        circle(x - radius * 0.3, y - radius * 0.35, radius * 0.28, "#fff", opacity=0.8),
    )


def plank(x, y, width, height, ramp=WOOD, seed=0, radius=1, edge=1.2, upright=False):
    """One bevelled plank with an outline `edge` wide. The grain of an `upright` one runs along y."""
    if upright:
        return group(plank(y, x, height, width, ramp, seed, radius, edge), transform="matrix(0 1 1 0 0 0)")
    tone = mix(ramp.base, ramp.dark, Random(seed).uniform(0, 0.45))
    face = linear((0, mix(tone, ramp.light, 0.35)), (0.4, tone), (1, mix(tone, ramp.dark, 0.55)))
    return group(
        rect(x, y, width, height, face, rx=radius),
        grain(x + radius / 3, y, width - 2 * radius / 3, height, ramp, seed),
        stroke(f"M{x + radius + 1} {y + 1.2}H{x + width - radius - 1}", ramp.light, 0.9, opacity=0.65),
        stroke(f"M{x + radius + 1} {y + height - 1.2}H{x + width - radius - 1}", ramp.deep, 1.2, opacity=0.45),
        rect(x, y, width, height, rx=radius, stroke=OUTLINE, stroke_width=edge),
    )


def planks(x, y, width, height, ramp=WOOD, seed=0, pitch=26):
    """A wall of level planks, each about `pitch` high."""
    rows = max(1, round(height / pitch))
    step = height / rows
    return group(plank(x, y + row * step, width, step, ramp, seed * 100 + row, edge=0.6) for row in range(rows))


def sag(start, end, depth, steps=24):
    """The points of a line that hangs `depth` below its chord, for `rope`."""
    (x0, y0), (x1, y1) = start, end
    shares = (step / steps for step in range(steps + 1))
    return [(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + 4 * depth * t * (1 - t)) for t in shares]


def along(points, spacing):
    """(x, y, heading in degrees) at every `spacing` along a line of points."""
    ahead = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        while ahead < length:
            share = ahead / length
            yield x0 + (x1 - x0) * share, y0 + (y1 - y0) * share, math.degrees(math.atan2(y1 - y0, x1 - x0))
            ahead += spacing
        ahead -= length


def rope(points, width=5, ramp=ROPE):
    """A laid rope through the points."""
    line = "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)
    strand = ellipse(0, 0, 0.66, 0.29, linear(ramp.light, ramp.base, ramp.dark), stroke=ramp.deep, stroke_width=0.08)
    strands = (place(x, y, strand, scale=width, rotate=heading + 42) for x, y, heading in along(points, width * 0.72))
    return group(stroke(line, OUTLINE, width + 1.4), stroke(line, ramp.dark, width * 0.8), strands)


def ring(x, y, radius=6, ramp=BRASS):
    """A metal ring to tie a rope to."""
    return group(
        circle(x, y, radius, stroke=OUTLINE, stroke_width=radius * 0.42 + 2),
        circle(x, y, radius, stroke=lit(ramp), stroke_width=radius * 0.42),
    )


def brass_corner(size=24, ramp=BRASS):
    """The fitting of a top left corner that lies at the origin."""
    arm = size * 0.52
    outline = (
        f"M-1 4Q-1 -1 4 -1H{size - 3}q5 {arm * 0.25} 1 {arm * 0.5}q3 {arm * 0.3} -2 {arm * 0.5}"
        f"Q{arm - 1} {arm - 1} {arm - 1} {size - 4}q{-arm * 0.2} 5 {-arm * 0.5} 2q{-arm * 0.25} 4 {-arm * 0.5} -1Z"
    )
    middle = arm / 2 - 1
    return group(
        path(outline, lit(ramp), **INK),
        stroke(f"M1 {size - 5}V4.5Q1 1 4.5 1H{size - 5}", "#fff", 0.8, opacity=0.6),
        rivet(middle + 1, middle + 1, size * 0.1, ramp),
        rivet(size - 6, middle, size * 0.06, ramp),
        rivet(middle, size - 6, size * 0.06, ramp),
    )


def brass_corners(x, y, width, height, size=24, ramp=BRASS, bare=()):
    """`bare` holds the corners, as (right, low), that something else fills."""
    return group(
        place(x + width * right, y + height * low, brass_corner(size, ramp), scale=(1 - 2 * right, 1 - 2 * low))
        for right in (0, 1)
        for low in (0, 1)
        if (right, low) not in bare
    )


def inner_shadow(x, y, width, height, depth=4, radius=0, opacity=0.55):
    """The shade inside a hollow, deepest under its upper left edge."""
    rim = rect(x - depth * 0.7, y - depth * 0.4, width + depth * 1.7, height + depth * 1.5, rx=radius + depth)
    shade = group(rim, stroke="#000", stroke_width=depth * 2.2, filter=blur(depth * 0.5), opacity=opacity)
    return group(shade, clip_path=clip(rect(x, y, width, height, rx=radius)))


def drop_shadow(x, y, width, height, radius=4, lift=3, opacity=0.45):
    return rect(x + lift * 0.5, y + lift, width, height, "#000", rx=radius, opacity=opacity, filter=blur(lift * 0.7))


def field(x, y, width, height, radius=4, ramp=DARK_WOOD):
    """A dark hollow cut into wood, for light numbers."""
    return group(
        rect(x - 0.3, y + 0.2, width + 1, height + 1, ramp.light, rx=radius + 0.5, opacity=0.8),
        rect(x, y, width, height, ramp.deep, rx=radius),
        inner_shadow(x, y, width, height, 2, radius),
        rect(x, y, width, height, rx=radius, stroke=OUTLINE, stroke_width=0.7),
    )


def frame(x, y, width, height, ramp=WOOD, seed=0, beam=FRAME, bare=()):
    """Four beams with brass corners, inside the rectangle. `bare` as for `brass_corners`."""
    nails = round(width / 70)
    return group(
        (plank(left, y + 2, beam, height - 4, ramp, seed + left, upright=True) for left in (x, x + width - beam)),
        (plank(x, top, width, beam, ramp, seed + top, radius=3) for top in (y, y + height - beam)),
        (
            rivet(x + width * nail / nails, top, beam * 0.14, IRON)
            for nail in range(1, nails)
            for top in (y + beam / 2, y + height - beam / 2)
        ),
        brass_corners(x, y, width, height, beam * 2.3, bare=bare),
    )


def board(x, y, width, height, ramp=DARK_WOOD, seed=0, frame_ramp=WOOD, beam=FRAME, bare=()):
    """A whole framed board of `ramp` planks. Its shadow falls up to 7 pixels outside the rectangle."""
    inside = (x + beam, y + beam, width - 2 * beam, height - 2 * beam)
    return group(
        drop_shadow(x, y, width, height),
        planks(*inside, ramp, seed),
        inner_shadow(*inside, depth=5),
        frame(x, y, width, height, frame_ramp, seed, beam, bare),
    )
