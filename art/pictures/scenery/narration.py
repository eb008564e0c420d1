"""The comic's words: balloons for the cast and parchment for the narrator."""

from kit.brush import shadowed
from kit.figures.shapes import ink, slab, solid
from kit.lettering import sentence
from kit.measure import width_of
from kit.palette import OUTLINE, PAPER
from kit.svg import linear, path, place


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
