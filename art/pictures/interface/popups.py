"""The pop-ups: the hint about power-ups, and the daily prize's three boards."""

from kit.brush import glow
from kit.carpentry import FRAME, board
from kit.catalogue import add, picture
from kit.figures import bouncy_ball, heavy_ball, tiny_bomb
from kit.figures.extras import sleeper
from kit.figures.shapes import WHITE, cord, ink, mirrored, within
from kit.palette import BLUE, BRASS, CREW, GREEN, ORANGE, SNOW, VIOLET, WOOD, Ramp
from kit.svg import INK, circle, clip, group, lit, path, place, rect, stroke

from .parts.controls import CORAL
from .parts.ornaments import bulb, confetti, rays
from .parts.poses import LOWERED, RAISED, captain, sailor, stowaway
from .parts.signs import SCREEN, banner, dim, gauge, heading, label, lines, parchment, writing

FAIRGROUND = Ramp(VIOLET.base, VIOLET.dark, "#2f1e5a", VIOLET.deep)


def power_up_card(x, figure, scale, ramp, name, *effect):
    return group(
        parchment(x - 50, 98, 100, 96, seed=x),
        circle(x, 128, 25, lit(ramp), **ink(1)),
        group(rays(x, 128, 30, opacity=0.3, count=10), clip_path=clip(circle(x, 128, 24.5))),
        place(x, 128, figure, scale=scale),
        writing([name], x, 163, 88, 14),
        writing(effect, x, 180, 90, 9.5),
    )


@picture("balls-popup-1-bg.png", *SCREEN)
def power_up_hint():
    return group(
        dim(),
        board(66, 36, 348, 260, seed=13),
        banner("Stuck?", 240, 47, 150, 36),
        lines(["Pick a power-up from the ball bar!"], 240, 82, 300, 16),
        power_up_card(134, bouncy_ball(), 1.5, BLUE, "Bouncy Ball", "Speeds up with", "every bounce"),
        power_up_card(240, heavy_ball(), 0.88, ORANGE, "Heavy Ball", "Barges through", "heavy boxes"),
        power_up_card(346, place(0, -2, tiny_bomb()), 1.4, GREEN, "Tiny Bomb", "Goes off wherever", "you put it"),
    )


add("dont-ask-again.png", 112, 17, lines, ["Don’t ask again"], 10, 7.4, 98, 13.5, anchor="start")


def fairground_board(x, y, width, height):
    """A board with bulbs round its frame."""
    columns, rows = 3 * round(width / 70), round(height / 24)  # every third bulb hides one of the frame's nails
    left, right, top, bottom = x + FRAME / 2, x + width - FRAME / 2, y + FRAME / 2, y + height - FRAME / 2
    across = ((x + width * step / columns, beam) for step in range(2, columns - 1) for beam in (top, bottom))
    down = ((beam, y + height * step / rows) for step in range(2, rows - 1) for beam in (left, right))
    return group(board(x, y, width, height, FAIRGROUND, seed=17), (bulb(*spot, 2.9) for spot in (*across, *down)))


PRIZE_BOARD = (78, 68, 330, 188)


@picture("you-won-bg.png", *SCREEN)
def prize_won():
    return group(
        dim(),
        rays(243, 160, 320, CREW.light, 0.1),
        fairground_board(*PRIZE_BOARD),
        group(rays(243, 160, 220, opacity=0.07), clip_path=clip(rect(89, 79, 308, 166))),
        glow(243, 160, 160, VIOLET.light, 0.55, squash=0.31),
        confetti(40, 20, 400, 96, 46, seed=3),
        banner("You Won!", 243, 91, 204, 48, CORAL),
        place(104, 238, captain("joy", RAISED, RAISED), scale=1.7, rotate=-10),
        place(382, 238, sailor("grin"), scale=1.6, rotate=12),
    )


@picture("you-lost-bg.png", *SCREEN)
def prize_missed():
    return group(
        dim(),
        fairground_board(*PRIZE_BOARD),
        glow(243, 150, 150, VIOLET.light, 0.3, squash=0.33),
        banner("No Luck This Time", 243, 91, 250, 42),
        heading("Try again later!", 243, 151, 220, 28, SNOW),
        place(106, 236, sailor("sad", LOWERED, LOWERED), scale=1.6, rotate=-6),
        place(378, 226, stowaway("laugh", left=RAISED, tail=True), scale=1.7, rotate=10),
    )


def hourglass():
    """Centred on the origin, 70 pixels tall."""
    glass = "M-16 -29Q-18 -10 -2.6 -1V1Q-18 10 -16 29H16Q18 10 2.6 1V-1Q18 -10 16 -29Z"
    sand = path("M-18 -17Q0 -12 18 -17L0 2ZM-18 29V24Q-8 22 0 14Q8 22 18 24V29Z", lit(CREW))
    return group(
        path(glass, BLUE.light, fill_opacity=0.35),
        within(glass, sand, stroke("M0 0V15", CREW.base, 1.3)),
        path(glass, **INK),
        stroke("M-12.4 -25Q-12.4 -16 -8 -10M-12.4 22Q-12 16 -9 12", WHITE, 1.6, opacity=0.8),
        mirrored(cord("M20 -29V29", BRASS.base, 2.6, 1)),
        (rect(-25, y, 50, 7, lit(WOOD), rx=3, **INK) for y in (-35, 28)),
    )


def dozing_sailor():
    snores = (heading("z", x, y, 20, size, SNOW) for x, y, size in ((23, -10, 12), (33, -19, 15)))
    return group(place(0, 0, sleeper(), scale=1.45, rotate=-8), snores)


@picture("time-popup-2-bg.png", *SCREEN)
def prize_waiting():
    return group(
        dim(),
        fairground_board(46, 83, 388, 156),
        banner("Daily Prize", 240, 98, 196, 40, CORAL),
        glow(100, 175, 56, VIOLET.light, 0.6),
        place(96, 184, hourglass(), scale=1.2),
        place(156, 209, dozing_sailor()),
        label("Next spin in", 268, 168, 90, largest=17),
        gauge(274, 157, 141, 22),
        lines(["Come back for another free spin!"], 310, 204, 200, 13, outline=FAIRGROUND.deep),
    )
