"""What the porthole looks out on."""

from kit.brush import bezier, glow, hazed, land, shape, specks, taper
from kit.catalogue import picture
from kit.palette import ORANGE, SEA
from kit.svg import blur, circle, group, linear, path, place, polygon, radial, rect, stroke


def _kelp(x, height, sway, colour):
    stalk = [(x, 100), (x - sway, 100 - height * 0.35), (x + sway, 100 - height * 0.65), (x, 100 - height)]
    leaves = []
    for step in range(2, 9):
        (leaf_x, leaf_y), side = bezier(stalk, step / 9), 1 if step % 2 else -1
        blade = [(leaf_x, leaf_y), (leaf_x + side * 6, leaf_y - 2), (leaf_x + side * 6, leaf_y - 10)]
        leaves.append(taper(blade, colour, 0.4, belly=2.6))
    return group(taper(stalk, colour, 2.2, 0.6), leaves)


def _small_fry(x, y, size):
    return place(x, y, path("M-4 0Q0-3 3-.4L5.5-2v4L3 .4Q0 3-4 0z", SEA.dark), scale=size, opacity=0.55)


def _nosy_fish():
    stripes = stroke("M-1-8q3 8 0 16M6-8q2 8 0 16", "#fff3d8", 2.2)
    return group(
        path("M8 0l8-6q-2 6 0 12zM-3-6q5-6 10 2z", ORANGE.dark),
        shape("M-11 1Q-7-8 1-7T10 0Q7 7 0 7T-11 1z", linear(ORANGE.light, ORANGE.base), stripes, edge=None),
        circle(-5.5, -1.5, 2.5, "#fff"),
        circle(-6, -1.2, 1.2, SEA.deep),
        stroke("M-9.5 2.6q2 1.4 3.6.4", ORANGE.deep, 0.6),
    )


@picture("windows.png", 100, 100)
def view():
    fade = linear((0, "#fff", 0.4), (0.85, "#fff", 0))
    rays = (
        polygon([(x, 0), (x + w, 0), (x + w * 2 + 26, 100), (x + 24, 100)], fade) for x, w in ((8, 7), (28, 4), (44, 9))
    )
    return group(
        rect(0, 0, 100, 100, linear("#7fe3dc", "#38aec2", "#1c769c", end=(0.3, 1))),
        glow(30, 8, 50, "#e8fff6", 0.6),
        group(rays, filter=blur(0.8)),
        path(land([(0, 72), (18, 64), (36, 73), (60, 75), (80, 62), (100, 68)], 100), SEA.dark, opacity=0.55),
        [_kelp(x, height, 7, "#2796ae") for x, height in ((36, 44), (66, 40), (84, 62))],
        [_small_fry(*fry) for fry in ((56, 26, 0.8), (65, 22, 0.6), (66, 31, 0.7), (74, 27, 0.55), (48, 21, 0.5))],
        path(land([(0, 80), (25, 78), (50, 85), (75, 81), (100, 84)], 100), "#1a6f8e"),
        [_kelp(x, height, sway, "#136a7c") for x, height, sway in ((21, 62, 10), (30, 36, -7), (75, 42, -9))],
        hazed(SEA.base, 0.3, place(57, 56, _nosy_fish(), rotate=6, scale=0.9)),
        specks(8, 30, (0, 0, 100, 90), "#fff", 0.7, 0.5),
    )


@picture("bubble.png", 8, 8)
def bubble():
    skin = radial((0.4, "#fff", 0.12), (1, "#e6ffff", 0.65))
    return group(
        circle(4, 4, 3.5, skin, stroke="#f2ffff", stroke_width=0.55),
        circle(2.8, 2.7, 0.9, "#fff"),
        stroke("M6.2 4.4Q6 6 4.4 6.2", "#fff", 0.5, opacity=0.8),
    )
