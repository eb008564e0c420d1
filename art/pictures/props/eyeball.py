"""The loose eyeball, and its blink."""

from kit.catalogue import add_centred
from kit.figures.shapes import WHITE, around, between, gloss, ink, sphere
from kit.palette import GREEN, OUTLINE, VIOLET, Ramp
from kit.svg import circle, group, linear, path, place, radial, stroke

SCLERA = Ramp(WHITE, "#f6f0ea", "#cdbfd0", "#6d5a86")
FRAMES = 7


def iris():
    return group(
        circle(0, 0, 8, radial((0.3, "#e8f56a"), (0.7, GREEN.base), (1, GREEN.deep)), **ink(0.8)),
        around(14, stroke("M4.6 0H6.8", GREEN.deep, 0.4, opacity=0.6)),
        circle(0, 0, 3.9, "#120a18"),
        circle(-2.8, -3, 2, WHITE),
        circle(2.8, 3, 0.9, WHITE, opacity=0.8),
    )


def lids(shut):
    """The upper lid does most of the travelling; the lower one rises to meet it."""
    upper, lower = between(-24, 11, shut**0.85), between(27, 11, shut)
    corner = between(-3, 2, shut)
    edge = f"M-16 {corner}Q0 {upper} 16 {corner}"
    skin = linear(VIOLET.light, VIOLET.base, end=(0.5, 1))
    return group(
        path(f"M-16 {corner + (1 - shut) * 9}Q0 {lower} 16 {corner + (1 - shut) * 9}V17H-16Z", VIOLET.base, **ink(0.8)),
        place(0, 1.4, stroke(edge, OUTLINE, 2, opacity=0.2)),
        path(f"{edge}V-17H-16Z", skin),
        place(0, -3, stroke(edge, VIOLET.dark, 0.5, opacity=0.6)),
        stroke(edge, OUTLINE, 1.4),
    )


def eyeball(shut):
    veins = around(5, stroke("M16 0Q13 1.6 11.8.2T9.4.6M13 .8 11.4 3", "#d9667a", 0.5), turn=20)
    return group(sphere(16, SCLERA, veins, iris(), lids(shut)), gloss(16, 0.6))


for frame in range(FRAMES):
    add_centred(f"eye-{frame + 1}.png", 32, 32, eyeball, frame / (FRAMES - 1))
