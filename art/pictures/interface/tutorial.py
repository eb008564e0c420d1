"""The tutorial's pages. Positions on a full page are the screen's."""

from kit.brush import glow
from kit.button import blank_button
from kit.carpentry import board, brass_corners, drop_shadow, grain, inner_shadow
from kit.catalogue import add, picture
from kit.figures import bouncy_ball, brick_box, cannon, heavy_ball, metal_box, tiny_bomb
from kit.figures.shapes import WHITE, ink, slab, sparkle
from kit.palette import BLUE, BRASS, CREAM, CREW, GREEN, HOLD, PAPER, WOOD
from kit.svg import circle, clip, ellipse, group, linear, lit, path, place, rect, stroke

from .parts.controls import CORAL
from .parts.ornaments import GOLD, confetti, pointer, trail
from .parts.poses import RAISED, captain, pointing_hand, ripples, sailor
from .parts.signs import BROWN_INK, CONTINUE, SCREEN, banner, inked_title, lines, parchment, scroll, writing

BALL_BAR = slab(14, 1, 194, 45, 12)
CANNON_PATCH = slab(18, 126, 106, 168, 18)


def spotlights(*patches):
    """Dims the screen but for the patches, which must not overlap."""
    shade = path("M0 0H480V320H0Z" + "".join(patches), "#050c12", fill_rule="evenodd", opacity=0.5)
    return group(shade, (stroke(patch, CREW.light, 1.4, stroke_dasharray="5 4") for patch in patches))


def lesson(x, y, width, headline, *explanation):
    """A scroll on which the captain, at its left, says his piece."""
    height = 84
    middle, room = x + (width + 64) / 2, width - 92
    return group(
        scroll(x, y, width, height, seed=len(headline)),
        place(x + 38, y + height / 2 + 9, captain(left=None), scale=1.35, rotate=-5),
        inked_title(headline, middle, y + 21, room, 22),
        writing(explanation, middle, y + 18 + height / 2, room, 14),
    )


def continue_prompt(x, y):
    return place(x, y, rect(-80, -13, 160, 26, HOLD.deep, rx=13, opacity=0.8), lines([CONTINUE], 0, 0, 146, 15))


@picture("steps1.png", *SCREEN)
def goal_page():
    return group(
        spotlights(slab(310, 182, 52, 112, 14)),
        lesson(100, 62, 300, "Down with the Devil!", "Knock the devil to the floor", "to win the level."),
        pointer("M368 204Q408 206 410 268", (410, 268), 88),
        continue_prompt(220, 302),
    )


@picture("steps2.png", *SCREEN)
def cannon_page():
    return group(
        spotlights(CANNON_PATCH, BALL_BAR),
        lesson(150, 78, 290, "This Is Your Cannon", "The big number at the top shows", "how many balls it has left."),
        pointer("M222 176Q214 226 146 228", (146, 228), 179),
        continue_prompt(240, 302),
    )


@picture("steps3.png", *SCREEN)
def moving_page():
    return group(
        spotlights(slab(18, 96, 106, 208, 18)),
        lesson(170, 62, 276, "Up and Down", "The cannon moves up and down.", "Drag it to a good place to fire from."),
        path("M144 146l11 15h-7V249h7l-11 15l-11 -15h7V161h-7Z", lit(GOLD), **ink(1.4)),
        place(150, 205, pointing_hand(), rotate=-50),
        continue_prompt(250, 302),
    )


@picture("steps4.png", 211, 91)
def drag_panel():
    return group(
        parchment(22, 12, 185, 62, seed=4, tail="M30 62L3 88L56 68"),
        inked_title("Your Turn!", 136, 26, 124, 18),
        writing(["Drag the cannon", "up to the mark."], 136, 54, 124, 13.5),
        pointer("M42 62V32", (42, 32), -90, width=6),
        place(46, 42, pointing_hand(), scale=0.75, rotate=-35),
    )


@picture("steps4-cannon.png", 85, 56)
def cannon_mark():
    outline = "M-20 -2Q-32 2 -30 12Q-27 21 -17 18L-11 16A19 19 0 0 0 19 1L29 -6L20 -28L7 -18A19 19 0 0 0 -20 -2Z"
    return place(
        54,
        33,
        place(0, 0, cannon(rail=False), scale=0.66, opacity=0.55),
        path(outline, CREW.light, fill_opacity=0.28),
        stroke(outline, WHITE, 1.5, stroke_dasharray="4 3"),
        stroke("M-38 0H26", CREW.base, 1.2, stroke_dasharray="2 3"),
        path("M-52 -8L-38 0L-52 8Z", CREW.base, **ink(1.2)),
    )


@picture("steps5.png", 219, 149)
def aim_panel():
    return group(
        parchment(8, 24, 206, 76, seed=6, tail="M52 92L58 119L80 92"),
        inked_title("Aim and Fire!", 134, 43, 136, 20),
        writing(["Press on the arrow to aim,", "then let go to fire."], 134, 74, 138, 13.5),
        circle(35, 50, 17, BLUE.base),
        ripples(35, 50),
        place(35, 50, pointing_hand()),
    )


@picture("steps5-arrow.png", 55, 55)
def aim_arrow():
    """All of the arrow lies in the patch where letting go fires."""
    return group(glow(27.5, 20, 27, CREW.light, 0.8, squash=0.74), pointer("M14 20H31", (31, 20), 0, width=8.4))


def upright_card(width, height, headline, ramp, scene, message, outcome):
    """A board that takes the tap itself: a heading, a scene, a message and what looks like a button."""
    middle = width / 2
    face = lines(["Tap or click here", outcome], 0, 0, width - 66, 13, outline=GREEN.deep)
    return group(
        board(9, 14, width - 18, height - 22, seed=37),
        parchment(24, 44, width - 48, height - 118, seed=8),
        place(middle, 102, scene),
        writing(message, middle, height - 96, width - 60, 14),
        banner(headline, middle, 28, width - 56, 32, ramp),
        place(24, height - 67, blank_button(width - 48, 44, GREEN, content=face)),
    )


def graduation():
    return group(
        glow(0, 0, 70, CREW.base, 0.8, squash=0.74),
        confetti(-64, -46, 128, 80, 24, seed=2),
        place(0, 14, captain("joy", RAISED, RAISED), scale=2.05),
    )


def missed_mark():
    return group(
        stroke("M-54 -32H-8", BLUE.dark, 1.4, stroke_dasharray="3 3"),
        circle(-32, -32, 13, BLUE.light, fill_opacity=0.5, stroke_dasharray="3 2.4", **ink(1.2, BLUE.dark)),
        place(-32, 20, cannon(rail=False), scale=0.56),
        pointer("M-32 -2V-22", (-32, -22), -90, width=5),
        place(28, 4, sailor("shocked", None, RAISED), scale=1.55, rotate=6),
    )


@picture("steps6.png", 199, 261)
def closing_card():
    message = ["You are ready to", "clear the ship!"]
    return upright_card(199, 261, "Well Done!", BLUE, graduation(), message, "to continue")


@picture("steps-error.png", 179, 255)
def error_card():
    message = ["Move the cannon", "onto the mark."]
    return upright_card(179, 255, "Oops!", CORAL, missed_mark(), message, "to try again")


def slate(x, y, width, height):
    """A dark board in a slim wooden frame, for the white lines that the game writes on it, with a chalk ledge below."""
    beam = 3
    inside = (x + beam, y + beam, width - 2 * beam, height - 2 * beam)
    ledge = y + height - 1
    return group(
        drop_shadow(x, y, width, height + 3, radius=3, lift=2.4),
        rect(x, y, width, height, lit(WOOD), rx=3, **ink(1.1)),
        group(grain(x, y, width, height, WOOD, seed=9), opacity=0.5, clip_path=clip(rect(x, y, width, height, rx=3))),
        rect(*inside, linear(HOLD.base, HOLD.dark, HOLD.deep), rx=1.6, **ink(0.8)),
        group(grain(*inside, HOLD, seed=6), opacity=0.35),
        path(f"M{x + 12} {y + height - 10}q30 -5 52 1", WHITE, stroke=WHITE, stroke_width=5, opacity=0.05),
        inner_shadow(*inside, depth=3, radius=1.6),
        rect(x + 6, ledge, width - 12, 3.4, lit(WOOD), rx=1.2, **ink(0.9)),
        place(x + 28, ledge - 0.6, rect(0, 0, 11, 2.4, CREAM, rx=1.1, **ink(0.6)), rotate=-4),
        brass_corners(x - 0.6, y - 0.6, width + 1.2, height + 1.2, size=9),
    )


@picture("steps7.png", *SCREEN)
def new_balls_panel():
    """Seen only at 277 by 112. The game writes two white lines whose second ends 6 to 10 pixels short of its right
    edge, so the board runs out to that edge and the captain stands at its left."""
    width, height = 277, 112
    balls = (
        (124, 28, bouncy_ball(), 1.25, -8),
        (171, 22, heavy_ball(), 0.95, 0),
        (222, 24, tiny_bomb(), 1.3, 6),
    )
    return place(
        0,
        0,
        slate(60, 46, 216.8, 61),
        (ellipse(x, 45.6, 13 * size, 2.2, "#000", opacity=0.35) for x, _, _, size, _ in balls),
        (place(x, y, figure, scale=size, rotate=turn) for x, y, figure, size, turn in balls),
        (sparkle(*spot) for spot in ((94, 22, 6), (146, 7, 4), (197, 12, 3.5), (254, 28, 5))),
        place(34, 80, captain("grin", None, RAISED), scale=1.5, rotate=-6),
        scale=(SCREEN[0] / width, SCREEN[1] / height),
    )


def bouncing():
    return group(
        stroke("M-34 28H34", PAPER.deep, 2),
        trail("M-36 2Q-28 0 -24 26Q-16 -12 -6 26Q0 2 10 -8", BROWN_INK, 1.8),
        place(18, -14, bouncy_ball(), scale=1.25, rotate=14),
    )


def barging():
    return group(
        stroke("M-38 -8h10M-41 2h11M-38 12h10", PAPER.deep, 1.8),
        place(25, -15, brick_box(), scale=0.62, rotate=28),
        place(27, 15, metal_box(), scale=0.62, rotate=-16),
        place(-6, 2, heavy_ball(), scale=0.9),
        sparkle(15, 0, 9, CREW.base),
    )


def power_up_page(icon_x, scene, name, *explanation):
    return group(
        spotlights(CANNON_PATCH, slab(icon_x - 20, 1, 40, 45, 12)),
        pointer(f"M176 102Q{icon_x} 108 {icon_x} 64", (icon_x, 64), -90),
        scroll(176, 62, 276, 88, seed=icon_x),
        place(226, 106, scene),
        inked_title(name, 357, 83, 166, 23),
        writing(explanation, 355, 120, 166, 13),
    )


PICK_IT = "Pick it from the ball bar."
add("steps8.png", *SCREEN, power_up_page, 105, bouncing(), "Bouncy Ball", "It speeds up with every bounce.", PICK_IT)
add("steps9.png", *SCREEN, power_up_page, 146, barging(), "Heavy Ball", "It barges through heavy boxes.", PICK_IT)


@picture("tiny-bomb-instructions.png", 147, 209)
def bomb_hint():
    return group(
        parchment(4, 3, 139, 62, seed=5, tail="M42 58L53 76L66 58"),
        inked_title("Tiny Bomb", 73.5, 18, 120, 18),
        writing(["Drag the bomb anywhere,", "then let go."], 73.5, 45, 126, 13),
        pointer("M84 102Q104 104 124 91", (124, 91), -33, width=5.5),
        place(92, 108, pointing_hand(), rotate=-28),
    )


add("tap-to-continue.png", 162, 40, continue_prompt, 81, 20)
# Never seen: it lies behind the backdrop to catch taps.
add("tinybombinst.jpg", *SCREEN, rect, 0, 0, *SCREEN, HOLD.deep)
