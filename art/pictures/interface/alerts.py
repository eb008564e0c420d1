"""The board of the game's alerts. The game writes the title on its ribbon, the message under it, and each button's
words on a blank button, so that any alert can be shown on them."""

from kit.button import blank_button
from kit.carpentry import board
from kit.catalogue import add, picture
from kit.palette import GREEN
from kit.svg import group

from .parts.controls import CORAL
from .parts.signs import ribbon

# The game lays its words out on these figures: the board's rectangle in the picture, and the ribbon's middle.
BOARD = (6, 8, 300, 164)
RIBBON = (156, 22, 180, 30)


@picture("alert-board.png", 312, 182)
def alert_board():
    return group(board(*BOARD, seed=13), ribbon(*RIBBON))


# Plain choices are green; one that destroys progress is red, like the Reset button of the options screen.
for name, ramp in (("alert-button", GREEN), ("alert-button-red", CORAL)):
    for suffix, pressed in (("", False), ("1", True)):
        add(f"{name}{suffix}.png", 112, 38, blank_button, 112, 38, ramp, pressed)
