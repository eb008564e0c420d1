"""The share-for-reward board, its rows and its countdown."""

from kit.button import blank_button, caption
from kit.carpentry import board
from kit.catalogue import add, picture
from kit.figures import bouncy_ball, heavy_ball, tiny_bomb
from kit.figures.shapes import ink
from kit.palette import BLUE, GREEN, PAPER, SNOW
from kit.svg import group, place, rect

from .parts import emblems
from .parts.emblems import emblem
from .parts.poses import OUTSTRETCHED, captain, sailor
from .parts.signs import LABEL_COLOUR, SCREEN, banner, dim, gauge, heading, label, lines


def reward(columns, y, size):
    """The three power-ups, each `size` pixels across."""
    figures = ((bouncy_ball(), 27), (heavy_ball(), 48), (place(0, -2.5, tiny_bomb()), 28))
    return group(place(x, y, figure, scale=size / across) for x, (figure, across) in zip(columns, figures))


def row(words, sign, done):
    ramp = GREEN if done else BLUE
    face = group(
        emblem(sign, -124, -0.5, 22, ramp.deep),
        caption(words, 200, 20, ramp),
        rect(115, -10, 20, 20, PAPER.light, rx=4.5, **ink(1.3, ramp.deep)),
        emblem(emblems.TICK, 126, -1.5, 18, GREEN.deep, GREEN.light) if done else None,
    )
    return blank_button(304, 46, ramp, content=face)


for stem, words, sign in (
    ("fb-post", "Post to Your Friends", emblems.SPEECH),
    ("fb-like", "Like Our Page", emblems.HEART),
    ("tw-post", "Post a Status", emblems.MEGAPHONE),
    ("email&Share", "Share by Email", emblems.ENVELOPE),
):
    add(f"{stem}-down.png", 304, 46, row, words, sign, done=False)
    add(f"{stem}-up.png", 304, 46, row, words, sign, done=True)


@picture("shareOnback.png", 466, 320)
def share_board():
    return group(
        board(62, 8, 342, 305, seed=29),
        banner("Share in 3 Ways to Win", 222, 33, 244, 32),
        gauge(121, 59, 224, 34),
        (heading(f"{count} ×", x, 76, 34, 19) for count, x in ((2, 147), (1, 218), (1, 287))),
        reward((180, 250, 319), 76, 28),
        place(33, 270, captain("grin", right=OUTSTRETCHED), scale=1.5, rotate=-6),
        place(429, 276, sailor("wink", left=OUTSTRETCHED), scale=1.25, rotate=8),
    )


@picture("sharing-positive-bg.png", *SCREEN)
def share_countdown():
    units = (("Days", 178), ("Hrs", 233), ("Mins", 285), ("Secs", 340))
    return group(
        dim(),
        board(52, 44, 380, 240, seed=31),
        banner("Thank You!", 240, 48, 170, 32),
        label("You received", 268, 88, 110, largest=17),
        gauge(273, 73, 141, 30),
        reward((304, 351, 396), 88, 23),
        heading("Share again in", 240, 140, 220, 24, SNOW),
        (gauge(right - 43, 167, 47, 36) for _, right in units),
        (lines([unit], right - 19.5, 213, 44, 11.5, fill=LABEL_COLOUR) for unit, right in units),
        place(106, 118, captain("joy"), scale=1.6, rotate=-8),
    )
