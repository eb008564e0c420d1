"""The pages that advertise other games, all of them invented."""

from typing import Callable, NamedTuple

from kit.carpentry import frame, planks, rope
from kit.catalogue import add, picture
from kit.figures.shapes import ink
from kit.palette import BLUE, BRASS, CREW, DARK_WOOD, ORANGE, PAPER, SEA, SNOW, VIOLET
from kit.svg import group, linear, lit, path, place, rect, stroke

from .parts import inventions
from .parts.controls import CORAL
from .parts.signs import SCREEN, banner, heading, lines


class Game(NamedTuple):
    name: str
    slogan: str
    toy: Callable
    setting: Callable
    sky: tuple


GAMES = (
    Game("Puffwhistle", "Ride the breeze", inventions.balloon, inventions.countryside, (BLUE.base, BLUE.light)),
    Game("Pearlpoke", "Dive for pearls", inventions.submarine, inventions.seabed, (SEA.base, SEA.deep)),
    Game("Craterhop", "From moon to moon", inventions.rocket, inventions.starfield, (VIOLET.deep, VIOLET.base)),
    Game("Mossamble", "The slowest race of all", inventions.snail, inventions.countryside, (ORANGE.base, CREW.light)),
)
BEACON = Game("Glimwick", "Light the boats home", inventions.lighthouse, inventions.coast, (BLUE.deep, CORAL.light))
KITE = Game("Tailtwirl", "Loop the loop", inventions.kite, inventions.coast, (BLUE.dark, SEA.light))


def poster(game, width, height):
    """Laid out for a height of 131 and enlarged to fit."""
    zoom = min(height / 131, width / 234)
    words = group(
        heading(game.name, 0, -24, 106, 24, SNOW),
        lines([game.slogan], 0, 0, 110, 11),
        banner("More Games", 0, 28, 88, 19, CORAL),
    )
    return group(
        rect(0, 0, width, height, linear(*game.sky)),
        game.setting(width, height),
        place(width * 0.25, height * 0.52, game.toy(), scale=zoom * 0.9),
        place(width * 0.705, height * 0.5, words, scale=zoom),
        rect(1.5, 1.5, width - 3, height - 3, stroke=BRASS.base, stroke_width=3),
        rect(3, 3, width - 6, height - 6, **ink(0.8)),
    )


for number, game in enumerate(GAMES, start=1):
    add(f"ad{number}.png", 234, 131, poster, game, 234, 131)
    add(f"promo-banner-{number}.png", *SCREEN, poster, game, *SCREEN)
add("fullad.png", *SCREEN, poster, BEACON, *SCREEN)
add("promo-banner-small.png", 300, 250, poster, KITE, 300, 250)


@picture("maker-logo.png", 37, 22)
def makers_emblem():
    """A paper boat."""
    return group(
        path("M10 13L18.5 1.5L27 13Z", lit(SNOW), **ink(0.9)),
        path("M2 8L18.5 12.5L35 8L28 19H9Z", lit(BRASS), **ink(0.9)),
        stroke("M18.5 2V12.5L10 18.5M18.5 12.5L27 18.5", BRASS.deep, 0.6),
        stroke("M3 19.5q2.6 -2.4 5.2 0t5.2 0t5.2 0t5.2 0t5.2 0t5.2 0", SEA.light, 1.6),
    )


@picture("more-apps-bg.png", *SCREEN)
def tile_page():
    header = rect(0, 0, 480, 42, linear(DARK_WOOD.dark, DARK_WOOD.deep))
    return group(planks(-4, 42, 488, 280, DARK_WOOD, seed=43), header, rope([(-2, 42), (484, 42)], 3.4))


@picture("promo-list-bg.png", *SCREEN)
def list_page():
    return group(
        planks(-4, -2, 488, 324, DARK_WOOD, seed=41),
        rect(15, 56, 450, 250, PAPER.light),
        frame(6, 47, 468, 268, beam=9),
        banner("More Games", 240, 24, 190, 32, CORAL),
    )
