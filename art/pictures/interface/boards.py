"""The boards of the pause, level-failed, skip and options screens."""

from kit.brush import glow
from kit.carpentry import board, plank, rivet, rope, sag
from kit.catalogue import add, picture
from kit.figures import crew_ball, devil
from kit.figures.shapes import WHITE, cord, mirrored
from kit.palette import DEVIL, IRON, SEA, VIOLET, WOOD, Ramp
from kit.svg import group, place, stroke

from .parts.poses import RAISED, captain, fingers
from .parts.rigging import anchor, hanger, hull, lantern, ships_wheel
from .parts.signs import SCREEN, banner, gauge, heading, label, ribbon


def branded_crest():
    """Fills the place of the third button when there is none, and is faint enough to lie under a dimmed one."""
    waves = mirrored(stroke("M22 -2q6 -7 12 0t12 0t12 0M24 7q5 -6 10 0t10 0", "#000", 2.4))
    burnt = Ramp(*["#000000"] * 4)
    return group(waves, anchor(0, -17, 36, burnt), opacity=0.3)


@picture("level-failed-box.png", 326, 320)
def hanging_board():
    """Serves both the pause and the lost level, so the two sides only eye each other round its edges."""
    return group(
        hanger(96, 52),
        hanger(230, 52),
        ships_wheel(163, 54, 42),
        place(49, 196, crew_ball("fierce"), scale=1.75, rotate=-20),
        place(279, 132, devil("smirk", look=(-1, -0.2)), scale=1.45, rotate=16),
        board(64, 52, 198, 230, seed=5),
        place(65, 200, fingers(WHITE, 9), scale=1.5, rotate=-90),
        place(261, 134, fingers(DEVIL.base, 12), scale=1.5, rotate=90),
        cord("M67 128Q64 108 50 108Q40 108 40 116", IRON.light, 2, 0.9),
        rivet(68, 128, 2.6, IRON),
        lantern(40, 114, 0.9),
        place(163, 240, branded_crest()),
        ribbon(163, 75, 190, 34),
    )


add("level-failed-head.png", 161, 32, heading, "Level Failed", 80.5, 16.6, 152, 26)
add("paused-head.png", 101, 32, heading, "Paused", 42, 16.6, 78, 26)


@picture("skip-screen-box.png", *SCREEN)
def skip_board():
    """Nothing hangs below it, where the level goes on under the board."""
    return group(
        hanger(172, 38),
        hanger(318, 38),
        board(134, 38, 222, 134, seed=7),
        banner("Skip This Level?", 245, 66, 212, 34, VIOLET),
    )


def statistic(words, left, right, y):
    """The game writes the number against `right`."""
    return label(words, left - 7, y, 122, largest=15) + gauge(left - 1, y - 11, right - left + 7, 22)


@picture("options-bg.jpg", *SCREEN)
def options():
    return group(
        hull(seed=2),
        board(8, 22, 464, 276, seed=11),
        glow(240, 120, 240, WOOD.light, 0.25, squash=0.29),
        plank(19, 87, 442, 66, WOOD, seed=6),
        (rivet(x, y, 1.8) for x in (25, 160, 309, 455) for y in (94, 146)),
        ships_wheel(240, 36, 35),
        banner("Options", 240, 52, 170, 38),
        place(410, 69, captain("wink", RAISED, RAISED), scale=1.45),
        rope(sag((20, 172), (180, 176), 6), 3.4),
        rope(sag((300, 176), (461, 172), 6), 3.4),
        banner("Statistics", 240, 177, 132, 26, SEA),
        statistic("Levels Completed", 185, 235, 216.5),
        statistic("Stars", 370, 450, 216.5),
        statistic("Attempts", 185, 235, 256.5),
        statistic("Time Played", 370, 450, 256.5),
    )
