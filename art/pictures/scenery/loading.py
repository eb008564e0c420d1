"""The pictures shown between screens."""

from kit.carpentry import plank
from kit.catalogue import picture
from kit.figures import bouncy_ball, brick_box, crew_ball, devil, heavy_ball, paper_box, tiny_bomb, wood_box
from kit.figures.shapes import cord, ink, slab, solid, sparkle
from kit.palette import BLUE, BRASS, GREEN, ORANGE, SEA, SNOW, VIOLET, WOOD, Ramp
from kit.svg import circle, group, linear, lit, path, place, rect, stroke

from . import graveyard, hold, seascape, ship, snowscape, staging, stores
from .brush import HEIGHT, WIDTH, glow, hazed, land, rimmed, scatter, shadowed, shape, specks, taper, vignette
from .gilding import FROST, gilded_title
from .logo import logo
from .seascape import DAWN
from .staging import standing

TOMB = Ramp("#b9aed6", "#8678ad", "#594c85", "#332a57")


def _loading(**metal):
    return shadowed(1, 2, 2, 0.5, gilded_title("Loading...", WIDTH / 2, 299, 36, **metal))


def _raft():
    logs = [plank(-62, 0, 124, 11, WOOD, 2, radius=5), [stores.cord(f"M{x} 0v11", 2.6) for x in (-48, -44, 44, 48)]]
    cargo = staging.stack(0, 0, 1.25, [wood_box(), brick_box()])
    return group(cargo, place(2, -69, devil("shocked", tail=True, look=(-0.9, -0.4)), scale=1.8, rotate=5), logs)


@picture("loading.png", WIDTH, HEIGHT)
def start_up():
    horizon = 206
    clouds = ((20, horizon, 130, 5), (320, horizon, 90, 3), (440, horizon, 170, 8), (420, 62, 90, 4), (52, 84, 70, 2))
    return group(
        seascape.sky(DAWN, WIDTH, horizon),
        seascape.sun(226, 204, 19),
        [seascape.cloud(DAWN, *cloud) for cloud in clouds],
        seascape.water(DAWN, WIDTH, horizon, HEIGHT),
        seascape.glitter(226, horizon, 60, "#fff4c8"),
        hazed("#ffc9a0", 0.14, ship.afloat(76, 246, 0.27, pitch=-4)),
        seascape.waves(DAWN, WIDTH, 234, HEIGHT, 30, phase=9, near=0),
        staging.trail([(116, 220), (170, 150), (280, 160)], "#fff", 50),
        staging.puff(120, 216, 0.75),
        place(280, 160, crew_ball("grin", look=(1, 0.2)), scale=2.4, rotate=8),
        place(392, 251, _raft(), rotate=4),
        seascape.waves(DAWN, WIDTH, 254, HEIGHT, 48, phase=20, near=0.5),
        rect(0, 266, WIDTH, 54, linear((0, DAWN.water.deep, 0), (1, DAWN.water.deep, 0.7))),
        place(131, 6, logo(), scale=1.05),
        _loading(),
    )


@picture("loading-level.jpg", WIDTH, HEIGHT)
def loading_the_cannon():
    floor = 252
    return group(
        hold.room(ribs=(40, 250, 440)),
        hold.deck_underfoot(216),
        hold.stowage(222),
        hold.gloom(place(262, 36, stores.net(166, 36)), share=0.6),
        hold.sea_light(120, 96),
        place(120, 96, hold.porthole(), scale=0.8),
        glow(230, floor - 4, 230, stores.LAMPLIGHT, 0.45, squash=0.2),
        hold.hanging_lantern(206, 14, 190, 0.36),
        vignette("#07131c", 0.7),
        standing(46, floor - 4, staging.captain("wink"), 2.1, tilt=-4),
        place(160, floor, staging.deck_gun(32, crew_ball("joy"), bulge=0.5), scale=2.1),
        _queue(floor),
        _loading(),
    )


def _queue(floor):
    """The rest of the ammunition waits its turn."""
    return group(
        standing(414, floor - 6, heavy_ball(), 1.75, half=24),
        staging.contact_shadow(342, floor - 2, 18, 0.3),
        stroke("M330 226q-3 6-2 12M342 230v12M354 226q3 6 2 12", SEA.light, 1.6, opacity=0.6),
        place(342, 194, bouncy_ball(), scale=2, rotate=-14),
        standing(280, floor, crew_ball("grin", look=(-0.8, -0.8)), 2.1, tilt=-8),
        place(418, 139, tiny_bomb(), scale=1.55, rotate=6),
    )


def tombstone():
    """60 wide and 62 high, standing on its origin."""
    crack = stroke("M14-62l-4 9 5 5-3 7M-28-18l8 3 2 6", TOMB.deep, 0.9)
    carving = place(0, -30, stores.anchor(TOMB.light), place(-0.6, -0.6, stores.anchor(TOMB.deep)), scale=0.8)
    return solid("M-27 0v-50q0-12 14-12h26q14 0 14 12V0z", lit(TOMB), crack, carving, depth=2.4, shine=0.3) + solid(
        slab(-32, -7, 64, 9), lit(TOMB), shine=0.3
    )


def lit_pumpkin(x, ground, scale, tilt=0):
    lantern = place(x, ground, graveyard.pumpkin(), scale=scale, rotate=tilt)
    return (
        glow(x, ground - 12 * scale, 52 * scale, ORANGE.base, 0.5)
        + staging.contact_shadow(x, ground, 20 * scale)
        + lantern
    )


def broom_rider():
    bristles = "M-16 13Q-25 6-36 8l3 2-7 1.6 5 1.6-7 2.4 7 1-4 3.4 6-.4-2 3.4Q-24 23-16 17z"
    straws = [
        stroke(f"M-18 {15 + fan * 0.4}Q-25 {15 + fan * 1.7} -40 {15 + fan * 2.2}", BRASS.dark, 0.5)
        for fan in range(-3, 4)
    ]
    return group(
        cord("M-18 15Q8 11 24 13q6 0 10-4", WOOD.base, 2.6),
        shape(bristles, lit(BRASS), straws, width=0.9),
        cord("M-18 12v6", VIOLET.base, 2.2, 0.6),
        crew_ball(dress="halloween"),
        place(-2, -10.5, staging.witch_hat(), scale=(-0.72, 0.72), rotate=-10),
    )


def grave_mound(skyline):
    return graveyard.hill(skyline, VIOLET.dark, linear("#2b1a52", "#140b2b"))


@picture("loading-level-halloween.jpg", WIDTH, HEIGHT)
def halloween_night():
    flight = [(-10, 176), (50, 196), (116, 176)]
    return group(
        graveyard.graveyard(moon_at=(176, 112, 78)),
        grave_mound([(-9, 262), (90, 258), (230, 272), (370, 252), (489, 258)]),
        staging.trail(flight, BRASS.light, 22),
        [sparkle(x, y, 2 + size * 4, BRASS.light) for x, y, size in scatter(3, 14, 4, 160, 86, 50)],
        place(186, 118, broom_rider(), scale=2.6, rotate=-12),
        place(372, 258, tombstone(), scale=1.4),
        place(372, 139, devil("shocked", tail=True, look=(-1, -0.3)), scale=2.1, rotate=3),
        lit_pumpkin(62, 274, 1.6, -5),
        lit_pumpkin(112, 280, 0.85, 8),
        lit_pumpkin(430, 276, 1.05, 6),
        _loading(),
    )


def sledder():
    runner = "M-20 21H16q10 0 10-8q0-4-4-4"
    scarf = "M-9 6Q-20-2-31 2l3 3-4 3Q-20 5-9 11z"
    return group(
        shape(scarf, lit(GREEN), stroke("M-16 0v12M-22 0v12", "#fff", 2), width=0.8),
        cord("M-11 14l-2 7M9 14l2 7", WOOD.dark, 2),
        cord(runner, BRASS.base, 1.8),
        crew_ball("joy", dress="christmas"),
        solid(slab(-19, 11, 38, 4.4), lit(WOOD), depth=0.5, line=0.9),
    )


def presents(x, ground, scale, top):
    gifts = [staging.present(BLUE, BRASS), staging.present(GREEN, SNOW)], [staging.present(VIOLET, BRASS)], [top]
    return staging.stack(x, ground, scale, *gifts)


@picture("loading-level-christmas.png", WIDTH, HEIGHT)
def christmas_morning():
    return group(
        snowscape.snowscape(),
        place(24, 170, snowscape.fir(), scale=1.25),
        place(448, 266, snowscape.fir(dressed=True), scale=1.9),
        snowscape.drift([(-9, 160), (80, 172), (170, 204), (260, 246), (370, 254), (489, 252)], "#a9c9ea"),
        taper([(0, 176), (60, 180), (110, 198), (216, 238)], SNOW.deep, 1, 7, opacity=0.55),
        [staging.puff(*cloud) for cloud in ((44, 174, 0.6), (72, 178, 0.9), (104, 186, 1.25))],
        place(178, 162, sledder(), scale=2.6, rotate=21),
        presents(354, 264, 1.6, devil("shocked", tail=True, look=(-1, 0.3))),
        specks(7, 60, (0, 0, WIDTH, HEIGHT), "#fff", 3, 0.95),
        _loading(face=FROST, side=BLUE.dark),
    )
