"""The boards of a won level and of a finished mode, and what lands on them."""

from kit.brush import glow
from kit.carpentry import board, brass_corners, inner_shadow, plank, rivet, rope
from kit.catalogue import add, picture
from kit.figures import crew_ball, devil, paper_box, wood_box
from kit.figures.extras import gull
from kit.figures.shapes import WHITE, around, ink, sparkle
from kit.figures.shapes import star as star_outline
from kit.lettering import title
from kit.measure import width_of
from kit.palette import BLUE, BRASS, CREW, GREEN, HOLD, ORANGE, OUTLINE, PAPER, SEA, SNOW, VIOLET, WOOD, Ramp
from kit.svg import INK, circle, clip, ellipse, group, linear, lit, path, place, radial, rect

from .parts import seaside
from .parts.controls import CORAL
from .parts.ornaments import GOLD, confetti, rays, star
from .parts.poses import RAISED, captain, sailor, seeing_stars, stowaway
from .parts.rigging import hanger
from .parts.signs import SCREEN, banner, gauge, heading, label, lines

BOARD = (60, 36, 360, 244)
PAINTING_LEFT, PAINTING_TOP, PAINTING_WIDTH = 71, 47, 338
DUSK_SEA = Ramp("#ffc9a0", "#a86bc0", VIOLET.base, VIOLET.dark)
SOCKET = Ramp("#33211a", "#553827", "#7a563c", "#1c0f08")


def painted_board(painting, bottom):
    """A hanging board whose upper part, down to `bottom`, is a painting."""
    canvas = (PAINTING_LEFT, PAINTING_TOP, PAINTING_WIDTH, bottom - PAINTING_TOP)
    return group(
        hanger(104, BOARD[1]),
        hanger(376, BOARD[1]),
        board(*BOARD, seed=3),
        group(painting, clip_path=clip(rect(*canvas))),
        inner_shadow(*canvas, depth=2.5, opacity=0.4),
        rect(*canvas, **INK),
        rope([(PAINTING_LEFT + 1, bottom), (PAINTING_LEFT + PAINTING_WIDTH, bottom)], 3.4),
        brass_corners(*BOARD, size=25.3),
    )


def best_and_time(best_left, y):
    return group(
        label("Best", best_left - 6, y, 50),
        gauge(best_left - 1, y - 8, 69, 16),
        label("Time", 339, y, 50),
        gauge(344, y - 8, 56, 16),
    )


def balls_left():
    return gauge(88, 161.5, 51, 21)


def castaway():
    """The beaten devil, adrift with his white flag."""
    return group(
        seaside.lifebuoy(front=False),
        place(0, -11, place(23, -11, seaside.white_flag(), rotate=4, scale=(-0.8, 0.9))),
        place(0, -11, stowaway("beaten", right=RAISED)),
        seaside.lifebuoy(front=True),
        place(-2, -30, seeing_stars(), rotate=-6, scale=0.9),
    )


def victory_at_sea():
    oarsman = place(32, -15, sailor("joy", left=None), scale=1.05, rotate=12)
    skipper = place(-10, -19, captain("grin", RAISED, RAISED), scale=1.7, rotate=-3)
    return group(
        rect(60, 40, 360, 120, linear(BLUE.dark, BLUE.base, BLUE.light, "#eafcff")),
        rays(240, 150, 260, opacity=0.17, count=18),
        glow(240, 110, 130, CREW.light, 0.55, squash=0.46),
        (seaside.cloud(*spot) for spot in ((92, 84, 0.9), (392, 92, 1), (176, 122, 0.5), (322, 146, 0.7))),
        gull(392, 68, 0.65),
        seaside.sea(60, 150, 360, 40),
        confetti(74, 66, 330, 62, 34, seed=5),
        place(126, 154, seaside.rowing_boat(52, oarsman, skipper)),
        # The high-score stamp lands over the right of the sea, so he drifts between it and the star rack.
        place(318, 169, castaway(), scale=(-0.8, 0.8), rotate=-6),
        place(392, 175, paper_box(), scale=0.5, rotate=-22),
        seaside.swell(60, 176, 360, 12, 31, SEA.base, SEA.dark),
    )


def star_rack():
    return group(
        (rope([(x, 134), (x, 146)], 2.6) for x in (208, 276)),
        rect(188, 145, 110, 36, "#000", rx=7, opacity=0.25),
        plank(186, 142, 112, 36, WOOD, seed=8, radius=7),
        (rivet(x, y, 1.3) for x in (191.5, 292.5) for y in (148, 172)),
    )


@picture("levelcomplete.png", *SCREEN)
def level_complete():
    return group(
        painted_board(victory_at_sea(), bottom=184),
        star_rack(),
        gauge(192, 110, 152, 24),
        label("Score", 247, 122, 48, largest=17),
        balls_left(),
        best_and_time(175, 197),
        place(104, 201, seaside.spyglass(), rotate=-8),
        banner("Level Complete", 240, 49, 216, 34, CORAL),
    )


def island_party():
    return group(
        path("M112 160Q140 138 240 137T368 160Z", linear(PAPER.light, PAPER.dark), **ink(0.9, PAPER.deep)),
        place(240, 151, seaside.treasure_chest(), scale=0.92),
        seaside.coin_heap(274, 154, 15, 7, seed=4),
        (ellipse(x, 149, 13, 2.4, PAPER.deep, opacity=0.45) for x in (181, 301)),
        place(181, 133, captain("joy", RAISED, RAISED), scale=1.3, rotate=-6),
        place(301, 135, sailor("grin"), scale=1.1, rotate=8),
        place(143, 141, sailor("cheeky", right=None), scale=0.85, rotate=-12),
        place(337, 142, sailor("wink", left=None), scale=0.8, rotate=10),
    )


def landfall_at_dusk():
    bursts = ((108, 88, 22, GREEN), (374, 86, 24, ORANGE), (138, 110, 11, BLUE), (346, 112, 11, CREW))
    return group(
        rect(60, 40, 360, 100, linear(VIOLET.deep, VIOLET.base, "#e8789a", ORANGE.light)),
        rays(240, 135, 240, CREW.light, 0.12, count=18),
        glow(240, 128, 110, CREW.light, 0.8, squash=0.42),
        (seaside.firework(*burst) for burst in bursts),
        seaside.distant_ship(380, 137, 0.62, VIOLET.deep, "#ffd9c4"),
        seaside.sea(60, 134, 360, 26, DUSK_SEA),
        path("M60 160V140Q100 138 128 160Z", linear(PAPER.base, PAPER.dark), **ink(0.9, PAPER.deep)),
        seaside.palm(82, 146, 1.05),
        island_party(),
    )


def captive():
    return group(devil("scowl", tail=True, look=(-1, 0)), seaside.bonds(16, (11, 14)))


@picture("game-compelete-bg.png", *SCREEN)
def mode_complete():
    return group(
        painted_board(landfall_at_dusk(), bottom=155),
        heading("All Levels Complete", 240, 83, 206, 23, SNOW),
        balls_left(),
        label("Score", 202, 174, 52),
        gauge(207, 166.5, 67, 17),
        best_and_time(168, 202),
        seaside.coin_heap(132, 268, 38, 20, seed=7),
        place(132, 236, crew_ball("joy"), scale=1.25, rotate=-14),
        seaside.coin_heap(134, 268, 26, 19, seed=9),
        (sparkle(*spot) for spot in ((104, 250, 4), (162, 246, 5), (153, 228, 2.5))),
        place(322, 256, wood_box(), scale=0.8),
        place(358, 248.5, captive(), scale=1.25),
        banner("Congratulations!", 240, 47, 232, 36, CORAL),
    )


def rating(words, ramp, flourishes):
    """One pair of sparkles for each star earned."""
    reach = width_of(title, words, 35) / 2
    sparks = ((14, 20, 8), (26, 11, 5), (28, 30, 4))[:flourishes]
    return group(
        heading(words, 131, 21, 200, 35, ramp),
        (sparkle(131 + side * (reach + out), y, size) for out, y, size in sparks for side in (-1, 1)),
    )


add("cool-tag.png", 262, 42, rating, "Cool!", SEA._replace(light=WHITE, base=SEA.light, dark=SEA.base), 1)
add("excellent-tag.png", 262, 42, rating, "Excellent!", GREEN._replace(light="#f4ffd8", base=GREEN.light), 2)
add("awesome-tag.png", 262, 42, rating, "Awesome!", GOLD, 3)


@picture("highscore-tag.png", 79, 77)
def high_score_stamp():
    """Set low and to the right, clear of a six-digit score."""
    return place(
        44.5,
        42.5,
        path(star_outline(20, 37.4, 32.5), lit(BRASS), **INK),
        circle(0, 0, 30, radial(CORAL.base, CORAL.dark, centre=(0.35, 0.3), radius=0.8), **INK),
        around(36, circle(27.4, 0, 0.6, BRASS.light)),
        lines(["NEW"], 0, -17.5, 30, 11.5, outline=CORAL.deep),
        heading("Score", 0, 13.5, 42, 17),
        heading("High", 0, -3, 44, 19),
        sparkle(-24, -22, 7),
        rotate=-12,
        scale=0.89,
    )


add("star-big.png", 32, 31, star, 16, 16.5, 16.2)
add("star-big-disabled.png", 32, 31, star, 16, 16.5, 16.2, SOCKET, gloss=0)
add("slect-level-star.png", 15, 15, star, 7.5, 8, 7.6)
add("slect-level-star-disable.png", 15, 15, star, 7.5, 8, 7.6, SOCKET, gloss=0.15)


def tip(words):
    return group(
        rect(0.6, 0.6, 430.8, 20.8, HOLD.deep, rx=10.4, stroke=BRASS.dark, stroke_width=1),
        rect(2.4, 2.4, 42, 17.2, lit(BRASS), rx=8.6, **ink(0.8)),
        title("Tip", 23.4, 14.8, 13, fill=OUTLINE, outline=None),
        lines([words], 236, 11, 372, 13.5, outline=None),
    )


add("tip01.png", 432, 22, tip, "Finish with fewer shots to earn more stars.")
add("tip02.png", 432, 22, tip, "Knock boxes to the floor for extra points.")
add("tip03.png", 432, 22, tip, "Drag the cannon up or down for a better angle.")
add("tip04.png", 432, 22, tip, "Spin the Daily Prize to win power-ups.")


@picture("level-failed-box-shadow.png", 480, 60)
def board_shadow():
    return ellipse(240, 38, 225, 17, radial((0, "#000", 0.5), (0.6, "#000", 0.3), (1, "#000", 0)))
