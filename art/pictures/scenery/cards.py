"""The hanging cards on which a mode or a season is chosen: a framed view, a title and a caption."""

from kit.brush import glow, specks
from kit.carpentry import drop_shadow, frame, inner_shadow, plank, ring, rope
from kit.catalogue import picture
from kit.figures import crew_ball, devil
from kit.figures.shapes import ink
from kit.lettering import sentence
from kit.palette import BLUE, DARK_WOOD, GREEN, SNOW, VIOLET, WOOD
from kit.svg import clip, group, linear, path, place, rect, stroke

from ..interface.parts.signs import ribbon
from . import festive, graveyard, hold, snowscape, staging, stores
from .gilding import FROST, gilded_title

CARD_WIDTH, CARD_HEIGHT = 190, 232
TOP = 40
MIDDLE = CARD_WIDTH / 2
SILK = "#efe4ff"


def _card(left, view, cloth, heading, words, *trimmings):
    """`view`, `heading` and `trimmings` are drawn from the board's top left corner."""
    hangers = (rope([(x, -TOP - 4), (x, -6)], 4.4) + ring(x, -3, 5.5) for x in (38, CARD_WIDTH - 38))
    return place(
        left,
        TOP,
        drop_shadow(0, 0, CARD_WIDTH - 2, CARD_HEIGHT, lift=2),
        hangers,
        group(view, clip_path=clip(rect(4, 4, CARD_WIDTH - 8, CARD_HEIGHT - 8))),
        inner_shadow(10, 10, CARD_WIDTH - 20, CARD_HEIGHT - 20, depth=3, opacity=0.4),
        frame(0, 0, CARD_WIDTH, CARD_HEIGHT, WOOD, seed=left),
        trimmings,
        ribbon(MIDDLE, 32, 140, 34, cloth),
        heading,
        plank(MIDDLE - 58, CARD_HEIGHT - 21, 116, 22, DARK_WOOD, left, radius=5),
        sentence(words, MIDDLE, CARD_HEIGHT - 5.5, 13),
    )


@picture("classic-mode-bg.png", 276, 305)
def classic():
    """The game stacks six boxes on the shelf."""
    shelf = 147
    view = (
        place(-70, 0, hold.room(ribs=(90, 240)), scale=0.95),
        glow(MIDDLE, 110, 120, stores.LAMPLIGHT, 0.4),
        place(26, 58, stores.lantern(14), scale=0.9),
        place(166, 72, stores.rope_coil(), scale=0.62),
        plank(0, shelf, CARD_WIDTH, 9, WOOD, 4),
        rect(0, shelf + 9.6, CARD_WIDTH, 80, linear((0, hold.DARK, 0.55), (0.4, hold.DARK, 0))),
        place(54, 212, staging.deck_gun(24), scale=0.85),
        staging.standing(114, 211, crew_ball("wink"), 1.25),
        staging.standing(154, 211, devil("scowl"), 1.1, half=16),
    )
    return _card(36, view, BLUE, gilded_title("Classic", MIDDLE, 39, 26), "110 levels at sea")


def _cobweb():
    spokes = "M0 0L46 0M0 0L40 22M0 0L24 40M0 0L0 48"
    round_trip = "M46 0Q34 9 40 22Q25 24 24 40Q10 36 0 48"
    threads = (place(0, 0, stroke(round_trip, SILK, 0.6 / size), scale=size) for size in (0.3, 0.55, 0.82))
    return group(stroke(spokes, SILK, 0.6), threads, opacity=0.7)


@picture("seasons-halloween-bg.png", 275, 305)
def halloween():
    view = (
        place(-108, -14, graveyard.graveyard(moon_at=(240, 140, 58)), scale=0.85),
        festive.grave_mound([(-9, 196), (60, 190), (130, 194), (199, 188)]),
        place(CARD_WIDTH - 11, 50, _cobweb(), scale=(-0.9, 0.9)),
        place(100, 114, festive.broom_rider(), scale=1.85, rotate=-10),
        place(150, 204, festive.tombstone(), scale=0.62, rotate=5),
        festive.lit_pumpkin(42, 208, 1.05, -5),
        festive.lit_pumpkin(116, 208, 0.72, 6),
    )
    return _card(52, view, VIOLET, gilded_title("Halloween", MIDDLE, 39, 24), "20 spooky levels")


def _snow_cap():
    outline = (
        "M-3 6Q-5-6 10-5Q30-9 52-5Q90-11 130-5Q160-9 180-5Q195-6 193 7Q190 14 184 9l-2 13-3-13Q168 4 158 8"
        "Q146 12 136 6Q110 3 96 8Q80 12 66 6Q44 3 32 9Q22 12 14 8l-3 16-3-15Q0 14-3 6z"
    )
    return path(outline, linear((0.35, "#fff"), (0.7, SNOW.dark)), **ink(0.9, BLUE.deep))


@picture("seasons-christmas-bg.png", 276, 305)
def christmas():
    view = (
        rect(0, 0, CARD_WIDTH, CARD_HEIGHT, SNOW.base),
        place(-150, -6, snowscape.snowscape(), scale=0.76),
        rect(0, 0, CARD_WIDTH, 170, linear((0.2, BLUE.base, 0.6), (1, BLUE.base, 0))),
        place(152, 194, snowscape.fir(dressed=True), scale=1.2),
        snowscape.drift([(-9, 140), (50, 158), (120, 188), (199, 196)], SNOW.dark),
        staging.puff(30, 160, 0.8),
        place(82, 135, festive.sledder(), scale=2, rotate=19),
        place(156, 198, festive.present(VIOLET, SNOW), scale=0.72, rotate=6),
        specks(3, 50, (0, 40, CARD_WIDTH, 170), "#fff", 2.2, 1),
    )
    heading = gilded_title("Christmas", MIDDLE, 39, 25, face=FROST, side=BLUE.dark)
    return _card(45, view, GREEN._replace(base=GREEN.dark, dark=GREEN.deep), heading, "20 snowy levels", _snow_cap())
