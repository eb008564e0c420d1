"""Wood grain."""

import random

from ..svg import ellipse, group, stroke


def grain(x, y, width, height, ramp, seed=0, spacing=1.7):
    """Wavering lines that run down the given rectangle."""
    chance, lines = random.Random(seed), []
    for column in range(round(width / spacing)):
        across, top = x + (column + chance.uniform(0.3, 0.7)) * spacing, y - chance.uniform(0, 8)
        while top < y + height:
            length, sway = chance.uniform(7, 24), chance.uniform(-0.8, 0.8)
            colour, opacity = chance.choice(((ramp.deep, 0.34), (ramp.dark, 0.55), (ramp.light, 0.5)))
            line = f"M{across:.2f} {top:.2f}q{sway:.2f} {length / 4:.2f} 0 {length / 2:.2f}t0 {length / 2:.2f}"
            lines.append(stroke(line, colour, chance.uniform(0.25, 0.5), opacity=opacity))
            top += length + chance.uniform(1, 6)
    return group(lines)


def knot(x, y, size, ramp):
    return group(
        ellipse(x, y, size, size * 2, ramp.base, stroke=ramp.dark, stroke_width=0.45),
        ellipse(x, y, size * 0.5, size * 1.05, ramp.dark, stroke=ramp.deep, stroke_width=0.4),
    )
