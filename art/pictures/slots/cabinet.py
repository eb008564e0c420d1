"""The machine's front, drawn over the reels, and its lever."""

from kit.brush import HEIGHT, WIDTH, glow, scatter, shadowed, shape
from kit.carpentry import rivet
from kit.catalogue import add, picture
from kit.figures.shapes import cord, gloss, ink, mirrored, slab, solid, sphere, star, tube, within
from kit.lettering import title
from kit.palette import BRASS, CREAM, CREW, OUTLINE, PAPER, STEEL, VIOLET, Ramp
from kit.svg import INK, circle, clip, group, linear, lit, path, place, polygon, radial, rect, rounded, stroke

from ..interface.parts.signs import ribbon

BERRY = Ramp("#f7739a", "#d12f62", "#961a4c", "#560d30")
ENAMEL = Ramp("#4fd0cf", "#1c93a6", "#136382", "#0b3652")
MIDDLE = 206
PAY_LINE = 165
WINDOWS = [slab(x - 53, PAY_LINE - 72, 106, 144, 11) for x in (85, 210, 330)]
HINGE = (32, 128)


def _tent():
    drape = linear(VIOLET.deep, VIOLET.dark, VIOLET.deep, end=(1, 0))
    lights = (
        glow(x, y, 5 + size * 12, CREW.base if size < 0.6 else BERRY.light, 0.45)
        for x, y, size in scatter(4, 18, 408, 0, 72, HEIGHT)
    )
    return group(
        [rect(x, 0, 24, HEIGHT, drape) for x in range(0, WIDTH, 24)], glow(436, 150, 130, VIOLET.light, 0.5), lights
    )


def _awning():
    count, top, hem = 15, 46, 73
    stripes = []
    for index in range(count):
        ramp = PAPER._replace(light="#fff", base=CREAM) if index % 2 else BERRY
        x, foot = 14 + index * 384 / count, 2 + index * 408 / count
        step = 408 / count
        stripes.append(
            path(
                f"M{x} {top}h{384 / count}L{foot + step} {hem}H{foot}z",
                linear(ramp.dark, ramp.base, ramp.light),
                **ink(0.6),
            )
        )
        stripes.append(path(f"M{foot} {hem}h{step}c0 15 {-step} 15 {-step} 0z", linear(ramp.base, ramp.dark), **ink(1)))
    return shadowed(1, 3, 2, 0.5, stripes, cord(f"M2 {hem}H410", BRASS.base, 1.8, 0.7))


def _pole(x):
    """A barley-twist column, as on a carousel."""
    shaft = slab(x - 6.5, 70, 13, 206)
    twists = (
        stroke(f"M{x - 8} {y}q8-1 16-10", BRASS.deep, 1.6, opacity=0.75)
        + stroke(f"M{x - 8} {y + 2}q8-1 16-10", "#fff", 1, opacity=0.5)
        for y in range(76, 290, 10)
    )
    collars = (path(slab(x - 9, y, 18, 7, 3), tube(BRASS, upright=True), **INK) for y in (90, 266, 273))
    return shadowed(2, 1, 1.5, 0.5, shape(shaft, tube(BRASS, upright=True), twists), collars)


def _scrollwork():
    curl = "M112 263Q126 250 142 258T170 256q5-8-3-9q-6 1-3 6M128 256q-2 12 10 14q7-1 4-6M150 262q8 10 22 7"
    return place(MIDDLE, 3, mirrored(cord(curl, BRASS.base, 2, 0.7), place(-0.3, -0.4, stroke(curl, BRASS.light, 0.7))))


def _body():
    diamonds = (
        path(star(2, 9, 6), ENAMEL.light, opacity=0.14, transform=f"translate({x + y // 9 % 2 * 6} {y})")
        for x in range(6, 410, 12)
        for y in range(72, 300, 18)
    )
    return group(
        shadowed(4, 0, 4, 0.7, shape(slab(6, 66, 400, 260), linear(ENAMEL.base, ENAMEL.base, ENAMEL.dark), diamonds)),
        solid(slab(24, 84, 367, 162, 14), linear(BERRY.dark, BERRY.deep)),
        place(MIDDLE, 279, solid(slab(-204, 0, 408, 50, 5), linear(BERRY.dark, BERRY.deep), shine=0.2)),
    )


def _glass(window):
    """Shades the reel behind it into a drum."""
    shading = (0, 0.85), (0.1, 0.26), (0.24, 0), (0.82, 0), (0.92, 0.22), (1, 0.75)
    drum = linear(*((offset, BRASS.deep, opacity) for offset, opacity in shading))
    return group(
        path(window, drum),
        within(window, place(2, 2, stroke(window, OUTLINE, 7, opacity=0.16))),
        stroke(window, OUTLINE, 7),
        stroke(window, linear(BRASS.light, BRASS.base, BRASS.dark, BRASS.base, end=(0.5, 1)), 4.8),
        place(-0.6, -0.7, stroke(window, "#fff", 0.9, opacity=0.6)),
    )


@picture("spin-bg.png", WIDTH, HEIGHT)
def front():
    around_windows = clip(path(f"M0 0H{WIDTH}V{HEIGHT}H0z" + "".join(WINDOWS), clip_rule="evenodd"))
    pointer = solid("M-5-9L11 0-5 9Q-1 0-5-9z", lit(BERRY), depth=0.6)
    return group(
        group(_tent(), _body(), clip_path=around_windows),
        [_glass(window) for window in WINDOWS],
        [rivet(147.5, y, 2.2) for y in range(105, 226, 20)],
        _pole(14),
        _pole(398),
        place(25, PAY_LINE, pointer),
        place(390, PAY_LINE, pointer, scale=(-1, 1)),
        _awning(),
        _scrollwork(),
        ribbon(MIDDLE, 262, 170, 26, BERRY),
        title("Tap the lever!", MIDDLE, 266, 19),
    )


def _lever(knob_y, radius, ramp, *halo):
    x, y = HINGE
    rod = polygon(
        [(x - 3.4, y), (x + 3.4, y), (x + radius * 0.22, knob_y), (x - radius * 0.22, knob_y)],
        tube(STEEL, upright=True),
        **INK,
    )
    neck = knob_y + (radius - 2) * (1 if knob_y < y else -1)
    badge = path(star(5, radius * 0.56, radius * 0.27), lit(BRASS), **ink(0.8, ramp.deep))
    return group(
        path(slab(4, y - 30, 11, 60, 3), tube(BRASS), **INK),
        path(slab(14, y - 13, 8, 26), tube(STEEL), **INK),
        path(slab(20, y - 21, 26, 42, 7), tube(BRASS), **INK),
        path(slab(45, y - 11, 6, 22, 2.5), tube(STEEL), **INK),
        rect(x - 5, y - 16, 10, 32, OUTLINE, rx=5),
        [rivet(9.5, y + dy, 1.7, STEEL) for dy in (-22, 22)],
        place(x, knob_y, halo),
        rod,
        circle(x, y, 5, rounded(STEEL), **ink(0.9)),
        path(slab(x - 7, neck - 6, 14, 12, 3), tube(BRASS, upright=True), **INK),
        place(x, knob_y, sphere(radius, ramp), badge, gloss(radius)),
    )


GLOWING = Ramp("#ffffff", "#ff9ab8", BERRY.light, BERRY.base)

add("joystick.png", 65, 255, _lever, 32, 20, BERRY)
add(
    "joystick-blink.png",
    65,
    255,
    _lever,
    32,
    20,
    GLOWING,
    circle(0, 0, 32, radial((0.55, CREW.light, 1), (0.75, CREW.base, 0.45), (1, CREW.base, 0))),
)
add("joystick-down.png", 65, 255, _lever, 222, 23, BERRY)
