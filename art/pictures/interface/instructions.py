"""What three of the classic levels say before play begins."""

from kit.button import blank_button
from kit.catalogue import add, picture
from kit.figures import brick_box, crew_ball, devil, heavy_ball, paper_box
from kit.figures.shapes import WHITE, ink, sparkle
from kit.palette import CREW, GREEN, WOOD
from kit.svg import clip, group, path, place, stroke

from .parts.ornaments import trail
from .parts.signs import BROWN_INK, CONTINUE, SCREEN, inked_title, lines, scroll, writing

GLOW_LAYERS = ((CREW.base, 16, 0.35), (CREW.light, 9, 0.6), (WHITE, 4, 1))


def instruction(sketch, headline, *explanation):
    return group(
        scroll(6, 7, 243, 51, seed=len(headline)),
        place(42, 33, sketch),
        inked_title(headline, 157, 19, 164, 16),
        writing(explanation, 157, 42, 166, 11.5),
    )


def rebound():
    return group(
        path("M-26 17H22V-21H26V21H-26Z", WOOD.base, **ink(0.8)),
        (place(x, 11, paper_box(), scale=0.36) for x in (-7, 4.5, 16)),
        trail("M-2 -19Q12 -19 21 -11Q8 -12 -5 -6", BROWN_INK, 1.4),
        sparkle(21, -11, 5, CREW.base),
        place(-17, -2, devil("shocked"), scale=0.56, rotate=-28),
    )


def battering():
    return group(
        place(16, 10, devil("shocked"), scale=0.6),
        place(18, -11, brick_box(), scale=0.6, rotate=14),
        place(-11, 2, heavy_ball(), scale=0.66),
    )


def interception():
    return group(
        stroke("M9 -21v6M15 -22v6M21 -20v6", BROWN_INK, 1),
        place(14, 2, devil("shocked"), scale=0.68, rotate=20),
        trail("M-26 19Q-23 12 -18 9", BROWN_INK, 1.5),
        place(-9, 4, crew_ball("fierce"), scale=0.78, rotate=-12),
    )


for level, sketch, *wording in (
    (4, rebound, "Use the Wall!", "The devil must touch the floor.", "Bounce him off the wall!"),
    (20, battering, "Bricks Are Heavy!", "If the devil will not budge, try", "a power-up from the ball bar."),
    (54, interception, "Only One Ball!", "The devil is about to drop.", "Hit him as he falls!"),
):
    add(f"inst-level{level}.png", 255, 65, instruction, sketch(), *wording)


@picture("level4-wall-floor.png", *SCREEN)
def wall_and_floor_highlight():
    area = "M0 288H465V0H480V320H0Z"
    on_floor = (stroke(f"M{x - 6} 307l6 -6l6 6", WHITE, 2.6) for x in range(30, 460, 35))
    on_wall = (stroke(f"M476 {y - 5}l-5 5l5 5", WHITE, 2.2) for y in range(22, 280, 31))
    edge = (stroke("M0 288H465V0", colour, width, opacity=fade) for colour, width, fade in GLOW_LAYERS)
    return group(path(area, CREW.base, opacity=0.45), edge, on_floor, on_wall, clip_path=clip(path(area)))


@picture("taptocont-img.png", 159, 38)
def continue_plate():
    return blank_button(159, 38, GREEN, content=lines([CONTINUE], 0, 0, 138, 14, outline=GREEN.deep))
