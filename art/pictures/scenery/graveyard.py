"""Halloween: a moonlit graveyard above the bay."""

from random import Random

from kit.brush import HEIGHT, WIDTH, bezier, crested, glow, hazed, land, rimmed, scatter, specks, taper, vignette
from kit.catalogue import picture
from kit.figures.shapes import polar, sparkle
from kit.palette import ORANGE, VIOLET, mix
from kit.svg import blur, circle, ellipse, group, linear, path, place, radial, rect, stroke

MOONLIGHT = "#ffe6b8"
MIST = "#b08ad8"
FAR, MIDDLE, NEAR = "#683c8c", "#4a2e7e", "#33205f"


def moon(x, y, radius):
    craters = ((-0.35, -0.3, 0.2), (0.3, 0.25, 0.26), (-0.25, 0.45, 0.13), (0.38, -0.42, 0.11), (-0.68, 0.12, 0.08))
    face = circle(0, 0, 1, radial("#fff3cf", "#fbdca2", "#eab184", centre=(0.38, 0.34), radius=0.75))
    pits = (circle(cx + 0.02, cy + 0.025, r, "#fff3d6") + circle(cx, cy, r, "#dfa67c") for cx, cy, r in craters)
    return group(
        glow(x, y, radius * 4.2, "#d58ad0", 0.5),
        glow(x, y, radius * 1.9, MOONLIGHT, 0.65),
        place(x, y, face, group(pits, opacity=0.42), scale=radius),
    )


def _wisp(x, y, size):
    billows = "M-70 4Q-48 3-42-2q6-7 16-3q6-10 19-7q8 1 11 7q12-6 21 1Q40 2 74 3"
    outline = billows + "Q40 9 18 7Q30 12 46 13Q-10 16-24 8Q-50 8-70 4z"
    return place(x, y, rimmed("#d9a4d6", 0.6, 1.3, path(outline, "#5a3a92"), opacity=0.6), scale=size, opacity=0.8)


def night_sky():
    return group(
        rect(
            0,
            0,
            WIDTH,
            HEIGHT,
            linear((0, "#150e33"), (0.25, "#2c1b5c"), (0.46, "#5c3488"), (0.6, "#b85c7c"), (0.7, "#ff9c4a")),
        ),
        specks(2, 130, (0, 0, WIDTH, 170), "#f4e6ff", 1, 0.75),
        [sparkle(x, y, 1.8 + size * 1.6, MOONLIGHT, opacity=0.7) for x, y, size in scatter(6, 8, 20, 40, 440, 90)],
    )


def _bough(x, y, heading, length, width, depth, random):
    bend = random.choice((-1, 1)) * random.uniform(25, 50)
    offsets = (
        (0, 0),
        polar(length * 0.4, heading + bend),
        polar(length * 0.7, heading - bend / 2),
        polar(length, heading),
    )
    spine = [(x + dx, y + dy) for dx, dy in offsets]
    tip = width * 0.55 if depth else 0
    wood = [taper(spine, "currentColor", width, tip), circle(*spine[-1], tip / 2, "currentColor")]
    for share, turn in ((1, -26), (1, 30), (0.55, random.choice((-62, 62)))) if depth else ():
        reach = length * random.uniform(0.55, 0.75)
        angle = heading + turn + random.uniform(-12, 12)
        wood.append(_bough(*bezier(spine, share), angle, reach, tip * share**0.5, depth - 1, random))
    return wood


def dead_tree(colour, seed, lean=0):
    roots = path("M-26 6Q-8 0-5-20H5Q8 0 28 6z", colour)
    return group(roots, _bough(0, 0, -90 + lean, 88, 19, 4, Random(seed)), color=colour)


def _manor():
    walls = "M-30 12l2-34-5 1 13-17 10 12 1-22-5 1L-2-78 9-47l-4-1 1 20 6-7 1-10h4v8l14 14-5-1 2 34z" "M-2-78v-7h.8v7z"
    windows = ((-3.5, -43), (-22, -18), (-4, -24), (14, -17), (-13, -10))
    return group(
        path(walls, linear(MIDDLE, MIDDLE, FAR)),
        [glow(x + 2, y + 3, 8, ORANGE.base, 0.5) for x, y in windows],
        [path(f"M{x} {y + 6}v-4q2-4 4 0v4z", ORANGE.light, opacity=0.85) for x, y in windows],
    )


HEADSTONES = (
    ("M-9 3v-19q0-9 9-9t9 9v19z", "M-4.5-16h9M-4.5-12h9M-3-8h6"),
    ("M-2.6 3v-19h-7v-5h7v-8h5.2v8h7v5h-7v19z", "M-1-8l2 3"),
    ("M-9 3v-18l3-1q1-7 6-9q5 2 6 9l3 1v18z", "M0-18v11M-3.5-14h7"),
    ("M-10 3v-20h11l2 5 3-2 4 4v13z", "M3-12l-3 5 2 4M-7-12h4"),
)


def headstone(kind, colour):
    outline, carving = HEADSTONES[kind % len(HEADSTONES)]
    return path(outline, colour) + stroke(carving, VIOLET.deep, 0.9, opacity=0.4)


def _railings(line, colour):
    random = Random(5)
    posts = [bezier(line, step / 15) for step in range(16)]
    spike = path("M-.6 4v-24h-1.6L0-25l2.2 5H.6V4z", colour)
    rails = "".join("M" + "L".join(f"{x:.1f} {y - lift:.1f}" for x, y in posts) for lift in (5, 15))
    return group([place(x, y, spike, rotate=random.uniform(-8, 8)) for x, y in posts], stroke(rails, colour, 1))


def pumpkin():
    """A lit lantern, 40 wide, standing on its origin."""
    skin = radial(ORANGE.light, ORANGE.base, ORANGE.dark, centre=(0.35, 0.3), radius=0.8)
    lobes = ((-10, 10), (10, 10), (-5, 9), (5, 9), (0, 7))
    face = "M-12-17l4-6 4 7zM12-17l-4-6-4 7zM-13-12l5 2 2 3 3-2 3 3 3-3 3 2 2-3 5-2Q10-3 0-3T-13-12z"
    return group(
        path("M-3-28q0-7 5-9l3 3q-3 2-2 6z", "#5c7a34", stroke="#26330f", stroke_width=1),
        [ellipse(x, -15, rx, 15, skin, stroke=ORANGE.deep, stroke_width=0.9) for x, rx in lobes],
        path(face, linear("#fff6b0", "#ffc83d"), stroke=ORANGE.deep, stroke_width=1.1, stroke_linejoin="round"),
    )


def far_bat(x, y, size):
    wings = "M0-1l1-2 1 2Q6-6 12-2Q8-2 8 1Q5-1 4 2Q2 1 0 4Q-2 1-4 2Q-5-1-8 1Q-8-2-12-2Q-6-6-2-1l1-2z"
    return place(x, y, path(wings, VIOLET.dark), scale=size, rotate=(x % 7 - 3) * 7)


def _mist(y, opacity, seed):
    banks = (
        ellipse(x, y + dy, 50 + 50 * size, 5 + 5 * size, MIST) for x, dy, size in scatter(seed, 8, 0, -8, WIDTH, 16)
    )
    return group(rect(0, y - 30, WIDTH, 60), banks, filter=blur(5), opacity=opacity)


def _moonlit(*children, opacity=0.45):
    return rimmed("#d9a8e8", 0.9, 0.8, children, opacity=opacity)


def hill(skyline, colour, fill=None):
    return crested(land(skyline), fill or colour, (mix(colour, MIST, 0.45), 0.9))


def _far_hills():
    return group(
        path(land([(-9, 214), (50, 204), (120, 222), (210, 226), (290, 212), (380, 220), (489, 206)]), "#96508a"),
        _moonlit(place(356, 194, _manor(), scale=0.9), place(300, 210, dead_tree(FAR, 3), scale=0.17)),
        hill([(-9, 228), (90, 232), (200, 236), (280, 218), (345, 191), (400, 196), (489, 222)], FAR),
        _mist(236, 0.4, 1),
    )


def _graves():
    back = ((54, 233, -6), (92, 234, 5), (118, 238, -9), (186, 250, 7), (352, 245, -7), (384, 241, 8))
    front = ((34, 280, 7), (122, 276, -8), (232, 283, 6), (300, 282, -10), (392, 275, 5))
    return group(
        hill([(-9, 238), (70, 230), (160, 246), (250, 254), (350, 244), (489, 236)], MIDDLE),
        _moonlit(
            _railings([(198, 250), (262, 256), (330, 246)], MIDDLE),
            [place(x, y, headstone(i, MIDDLE), rotate=tilt, scale=0.68) for i, (x, y, tilt) in enumerate(back)],
            place(26, 235, dead_tree(MIDDLE, 8, 10), scale=0.5),
        ),
        [
            glow(x, y - 4, 17, ORANGE.base, 0.4) + hazed(MIDDLE, 0.45, place(x, y, pumpkin(), scale=0.27))
            for x, y in ((74, 241), (160, 254), (338, 255))
        ],
        _mist(266, 0.36, 2),
        hill([(-9, 280), (110, 273), (240, 283), (380, 275), (489, 268)], NEAR),
        _moonlit(
            [place(x, y, headstone(i + 2, NEAR), rotate=tilt, scale=1.05) for i, (x, y, tilt) in enumerate(front)],
            place(452, 274, dead_tree(NEAR, 12, -7), scale=1.08),
            opacity=0.3,
        ),
        _mist(286, 0.34, 7),
    )


def graveyard(moon_at):
    x, y, radius = moon_at
    return group(
        night_sky(),
        moon(x, y, radius),
        [
            _wisp(*wisp)
            for wisp in ((x + 34, y + radius * 0.62, 0.95), (70, 150, 0.5), (410, 62, 0.7), (270, 172, 0.55))
        ],
        [far_bat(x + dx, y + dy, size) for dx, dy, size in ((-10, -8, 0.7), (15, -20, 0.5), (52, -26, 0.42))],
        _far_hills(),
        _graves(),
        vignette("#120a2c", 0.5),
    )


@picture("halloween-playing-bg.png", WIDTH, HEIGHT)
def level_backdrop():
    return hazed(VIOLET.dark, 0.08, graveyard(moon_at=(150, 108, 38)))
