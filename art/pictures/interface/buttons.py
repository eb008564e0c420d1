"""The buttons whose face is words, with or without an emblem."""

from kit.button import blank_button, caption
from kit.carpentry import inner_shadow
from kit.catalogue import add
from kit.palette import BLUE, BRASS, GREEN, IRON, ORANGE, PAPER, SEA, STEEL, VIOLET
from kit.svg import INK, circle, group, lit, place, rect

from .parts import emblems
from .parts.controls import CORAL, add_button, cross, signed, stacked
from .parts.emblems import emblem
from .parts.signs import lines

# Picture, pressed picture, width, height, words, lettering size, paint, emblem.
WORDED = (
    ("play-but.png", "play-but1.png", 149, 61, "Play", 35, GREEN, emblems.PLAY),
    ("reset-but.png", "reset-but1.png", 104, 49, "Reset", 23, CORAL, None),
    ("resume-but.png", "resume-but1.png", 141, 49, "Resume", 24, GREEN, emblems.PLAY),
    ("quit-but.png", "quit-but1.png", 141, 49, "Quit", 24, CORAL, emblems.DOOR),
    ("options-but-pause.png", "options-but-pause1.png", 141, 49, "Options", 24, BLUE, emblems.HELM),
    ("retry-but.png", "retry-but1.png", 141, 49, "Retry", 24, ORANGE, emblems.AGAIN),
    ("menu-but.png", "menu-but1.png", 141, 49, "Menu", 24, BLUE, emblems.HOME),
    ("next-but.png", "next-but1.png", 141, 49, "Next", 24, GREEN, emblems.ONWARD),
    ("retry-but-small.png", "retry-but-small1.png", 101, 49, "Retry", 21, ORANGE, emblems.AGAIN),
    ("menu-but-small.png", "menu-but-small1.png", 101, 49, "Menu", 21, BLUE, emblems.HOME),
    ("next-but-small.png", "next-but-small1.png", 101, 49, "Next", 21, GREEN, emblems.ONWARD),
    ("skip-yesbut.png", "skip-yesbut1.png", 83, 57, "Yes", 27, GREEN, None),
    ("skip-nobut.png", "skip-nobut1.png", 83, 57, "No", 27, CORAL, None),
    ("got-it.png", "got-it-1.png", 206, 46, "Got It", 24, GREEN, emblems.TICK),
    ("back.png", "back-1.png", 108, 46, "Back", 22, ORANGE, emblems.LEFT),
    ("main-menu.png", "main-menu-1.png", 179, 46, "Main Menu", 23, BLUE, emblems.HOME),
    ("menu.png", "menu-1.png", 71, 46, "Menu", 19, BLUE, None),
)

for name, pressed_name, width, height, words, size, ramp, sign in WORDED:
    face = signed(words, sign, width - 22, size, ramp) if sign else caption(words, width - 22, size, ramp)
    add_button(name, pressed_name, width, height, ramp, face)

# The menu's board sways about the frame's corner, which lowers the lowest row of buttons by up to four pixels. Drawn
# short of their pictures' feet, they stay whole in the frame, and stand on one line.
SWAYING = (
    ("play-seasons-but.png", "play-seasons-but1.png", 149, 57, 51, "Play Seasons", 24, VIOLET),
    ("helpsmall-but.png", "helpsmall-but1.png", 104, 49, 47, "Help", 22, BLUE),
    ("options-but.png", "options-but1.png", 104, 49, 47, "Options", 22, BLUE),
)
for name, pressed_name, width, height, drawn, words, size, ramp in SWAYING:
    for file, pressed in ((name, False), (pressed_name, True)):
        add(file, width, height, blank_button, width, drawn, ramp, pressed, caption(words, width - 22, size, ramp))


def small_button(width, height, words, sign, ramp):
    face = signed(words, sign, width - 10, 12, ramp, sign_last=sign is emblems.RIGHT)
    return blank_button(width, height, ramp, content=face)


add("back-but-mainlevel.png", 57, 19, small_button, 57, 19, "Back", emblems.LEFT, ORANGE)
add("back-but-selectlevel.png", 59, 19, small_button, 59, 19, "Back", emblems.LEFT, ORANGE)
add("next-selectlevel.png", 45, 20, small_button, 45, 20, "Next", emblems.RIGHT, GREEN)


def switch(words, sign, on):
    ramp = GREEN if on else IRON
    face = group(
        emblem(sign, -28, -0.5, 20, ramp.deep, **({} if on else {"fill": STEEL.base})),
        None if on else emblem(emblems.SLASH, -28, -0.5, 22, ramp.deep, CORAL.base),
        caption(words, 56, 17, ramp, x=14, y=-7),
        lines(["ON" if on else "OFF"], 14, 9.5, 40, 13, outline=ramp.deep),
    )
    return blank_button(104, 49, ramp, pressed=not on, content=face)


add("musicon-but.png", 104, 49, switch, "Music", emblems.NOTE, on=True)
add("musicoff-but.png", 104, 49, switch, "Music", emblems.NOTE, on=False)
add("soundon-but.png", 104, 49, switch, "Sound", emblems.LOUDSPEAKER, on=True)
add("soundoff-but.png", 104, 49, switch, "Sound", emblems.LOUDSPEAKER, on=False)


def skip_face():
    """The game writes the number of skips left on the token."""
    token = circle(0, 0, 13, lit(BRASS), **INK) + circle(0, 0, 10.3, PAPER.light, stroke=BRASS.dark, stroke_width=0.8)
    return place(-38, -0.2, token) + caption("Skip", 80, 28, VIOLET, x=18, y=-1)


def round_next_face():
    return emblem(emblems.RIGHT, 1, -17, 38, GREEN.deep) + caption("Next", 70, 27, GREEN, y=19)


add_button("skip-but.png", "skip-but1.png", 149, 57, VIOLET, skip_face())
add_button("more-apps-but.png", "more-apps-but1.png", 72, 58, SEA, stacked("More", "Apps", 52, 18, SEA))
add_button("stepsbutton.png", "stepsbutton-1.png", 106, 106, GREEN, round_next_face(), radius=52)
add_button("continue.png", "continue-1.png", 129, 45, IRON._replace(light=IRON.base, base=IRON.dark, dark=IRON.deep))

add_button("close.png", "close-1.png", 35, 35, CORAL, cross(16), radius=17)
add_button("close-more-apps.png", "close-hover.png", 35, 35, CORAL, cross(14), radius=17)
add_button("close-FullAd.png", "close-FullAd-1.png", 36, 36, CORAL, cross(17), radius=17.5)
add_button("close-up.png", "close-down.png", 35, 49, CORAL, cross(17), radius=10)


def check_box(ticked):
    return group(
        rect(2.5, 2.5, 23, 23, lit(BRASS), rx=6, **INK),
        rect(5.5, 5.5, 17, 17, PAPER.light, rx=3.5, stroke=BRASS.deep, stroke_width=0.9),
        inner_shadow(5.5, 5.5, 17, 17, depth=2, radius=3.5, opacity=0.3),
        emblem(emblems.TICK, 14.5, 13, 18, GREEN.deep, GREEN.base) if ticked else None,
    )


add("check-active.png", 28, 28, check_box, ticked=True)
add("check-disable.png", 28, 28, check_box, ticked=False)
