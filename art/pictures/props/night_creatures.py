"""The graveyard's bat, spider and ghost. They are only scenery, so none has the outline of a thing that can be hit."""

from kit.catalogue import picture
from kit.figures.features import blush
from kit.figures.shapes import WHITE, crescent, mirrored, oval, within
from kit.palette import CREW, ORANGE, VIOLET
from kit.svg import circle, ellipse, group, linear, path, place, radial, stroke

NIGHT_FUR = "#1a1230"
MOONLIGHT = "#9a82d8"
AMBER = linear(CREW.light, ORANGE.base)


def moonlit(shape, *markings, rim=0.9):
    """A dark shape with moonlight along its upper left edge."""
    fur = linear("#3a2c5e", "#20173a", "#130c26", end=(0.6, 1))
    return group(path(shape, fur), within(shape, markings, crescent(shape, rim, rim, MOONLIGHT, 0.75)))


def night_eye(x, y, rx, ry, pupil):
    return group(
        ellipse(x, y, rx, ry, AMBER),
        ellipse(x + rx * 0.1, y, pupil, ry * 0.78, NIGHT_FUR),
        circle(x - rx * 0.25, y - ry * 0.35, ry * 0.24, WHITE),
    )


@picture("bat.png", 72, 56)
def bat():
    wing = "M4-1Q11-4 15-15L16-18 17.6-15.4Q29-14 35 1Q28-2 26 7Q20 2 16 11Q10 6 4 11Z"
    fingers = stroke("M16-15Q25-6 26 6M16-15Q18-2 16 10", VIOLET.dark, 0.8)
    body = (
        "M-6.6-5Q-9-11-7.4-16Q-3.6-14-2.6-10.4H2.6Q3.6-14 7.4-16Q9-11 6.6-5"
        "Q8.4 0 5.6 3Q7.6 12 0 16Q-7.6 12-5.6 3Q-8.4 0-6.6-5Z"
    )
    ears = mirrored(path("M6.6-13.4Q7-10 5.6-8L4-10Z", VIOLET.base))
    return place(
        36,
        33,
        mirrored(moonlit(wing, fingers, rim=0.6), stroke("M2.4 14l1 4m0 0-1.2 1.2m1.2-1.2 1.4.8", NIGHT_FUR, 1)),
        moonlit(body, ears, ellipse(0, 9, 3.2, 4.6, VIOLET.dark), rim=0.6),
        group([night_eye(x, -3.8, 1.9, 2.1, 1) for x in (-2.8, 2.8)], opacity=0.7),
        stroke("M-2.6.4Q0 1.8 2.6.4", VIOLET.base, 0.6),
        mirrored(path("M.9 1.1 2.1.7 1.6 2.8Z", VIOLET.light)),
        rotate=-5,
    )


@picture("spider.png", 46, 170)
def spider():
    legs = "M5-2Q13-17 18-13L20-6M6 0Q16-9 20-3L21.4 4M6 2Q16-1 18.4 6L18 13M5 4Q12 6 13 12L10.4 18"
    markings = [path(f"M-5 {y}L0 {y + 3}L5 {y}L0 {y + 5.4}Z", ORANGE.base, opacity=0.85) for y in (-18, -13)]
    return place(
        23,
        150,
        stroke("M0-150V-20", "#d9d0f5", 0.6, opacity=0.7),
        mirrored(place(0, -0.5, stroke(legs, MOONLIGHT, 2, opacity=0.7)), stroke(legs, NIGHT_FUR, 1.9)),
        moonlit(oval(0, -10, 10.4, 12), markings),
        moonlit(oval(0, 3.4, 8.2, 7.2)),
        [night_eye(x, 3, 2.7, 3, 1.5) for x in (-3.1, 3.1)],
        mirrored(circle(1.5, -1.4, 0.8, AMBER), circle(4.8, -0.8, 0.6, AMBER), path("M1 7.8 3 7.4 2 11Z", WHITE)),
    )


@picture("ghost.png", 100, 110)
def ghost():
    sheet = (
        "M52 6C70 6 78 20 77 38Q84 38 89 31Q96 28 95 37Q92 52 76 58C74 78 66 90 54 94Q50 90 47 92"
        "Q38 102 28 99Q29 96 27 95Q16 102 6 94Q26 88 27 60Q12 56 7 43Q5 35 12 37Q19 43 26 41C24 20 34 6 52 6Z"
    )
    vapour = linear((0, WHITE, 0.95), (0.5, "#e2dcff", 0.8), (1, "#b9a8f0", 0.12), start=(0.6, 0), end=(0.35, 1))
    folds = stroke("M42 62Q41 80 30 92M56 64Q56 80 48 90", VIOLET.light, 1.2, opacity=0.5)
    eyes = [(ellipse(x, 30, 4.4, 6.4, VIOLET.deep), circle(x - 1.4, 27.6, 1.6, WHITE)) for x in (42, 61)]
    return group(
        ellipse(50, 48, 48, 48, radial((0.4, "#cfc4ff", 0.35), (1, "#cfc4ff", 0))),
        path(sheet, vapour),
        within(sheet, crescent(sheet, -4, -2, VIOLET.light, 0.35), folds),
        eyes,
        place(51.5, 0, blush(16, 39, 4, "#f7a3cb", 0.6)),
        path("M45 41Q52 43 58 41Q59 53 52 53T45 41Z", VIOLET.deep),
        path("M47.4 50Q52 46 56.4 50Q52 55 47.4 50Z", "#d46fa6"),
        opacity=0.5,
    )
