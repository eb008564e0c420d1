"""The pictures shown between screens."""

from kit.brush import HEIGHT, WIDTH, glow, hazed, scatter, shadowed, specks, taper, vignette
from kit.carpentry import plank
from kit.catalogue import picture
from kit.figures import bouncy_ball, brick_box, crew_ball, heavy_ball, tiny_bomb, wood_box
from kit.figures.shapes import sparkle
from kit.palette import BLUE, BRASS, GREEN, SEA, SNOW, VIOLET, WOOD
from kit.svg import group, linear, place, rect, stroke

from ..interface.parts.poses import RAISED, captain, sailor, stowaway
from . import festive, graveyard, hold, seascape, ship, snowscape, staging, stores
from .gilding import FROST, gilded_title
from .logo import logo
from .seascape import DAWN
from .staging import standing


def _loading(**metal):
    return shadowed(1, 2, 2, 0.5, gilded_title("Loading...", WIDTH / 2, 299, 36, **metal))


def _raft():
    logs = [plank(-62, 0, 124, 11, WOOD, 2, radius=5), [stores.cord(f"M{x} 0v11", 2.6) for x in (-48, -44, 44, 48)]]
    cargo = staging.stack(0, 0, 1.25, [wood_box(), brick_box()])
    return group(
        cargo, place(2, -69, stowaway("shocked", RAISED, tail=True, look=(-0.9, -0.4)), scale=1.8, rotate=5), logs
    )


@picture("loading.png", WIDTH, HEIGHT)
def start_up():
    horizon = 206
    clouds = ((20, horizon, 130, 5), (320, horizon, 90, 3), (440, horizon, 170, 8), (420, 62, 90, 4), (52, 84, 70, 2))
    return group(
        seascape.sky(DAWN, WIDTH, horizon),
        seascape.sun(196, 200, 19),
        [seascape.cloud(DAWN, *cloud) for cloud in clouds],
        seascape.water(DAWN, WIDTH, horizon, HEIGHT),
        seascape.glitter(196, horizon, 60, "#fff4c8"),
        hazed("#ffc9a0", 0.14, ship.afloat(76, 246, 0.27, pitch=-4)),
        seascape.waves(DAWN, WIDTH, 234, HEIGHT, 30, phase=9, near=0),
        staging.trail([(116, 220), (170, 150), (262, 162)], "#fff", 50),
        staging.puff(120, 216, 0.75),
        place(262, 162, sailor("grin", look=(1, 0.2)), scale=2.2, rotate=14),
        place(396, 251, _raft(), rotate=4),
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
        vignette(hold.DARK, 0.7),
        standing(52, floor - 2, captain("wink", None, RAISED), 2.1, tilt=-4),
        place(166, floor, staging.deck_gun(32, crew_ball("joy"), bulge=0.5), scale=2.1),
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
        standing(280, floor, sailor("grin", RAISED, None, look=(-0.8, -0.8)), 2, tilt=-4),
        place(418, 139, tiny_bomb(), scale=1.55, rotate=6),
    )


@picture("loading-level-halloween.jpg", WIDTH, HEIGHT)
def halloween_night():
    flight = [(-10, 176), (50, 196), (116, 176)]
    return group(
        graveyard.graveyard(moon_at=(176, 112, 78)),
        festive.grave_mound([(-9, 262), (90, 258), (230, 272), (370, 252), (489, 258)]),
        staging.trail(flight, BRASS.light, 22),
        [sparkle(x, y, 2 + size * 4, BRASS.light) for x, y, size in scatter(3, 14, 4, 160, 86, 50)],
        place(186, 118, festive.broom_rider(), scale=2.6, rotate=-12),
        place(372, 258, festive.tombstone(), scale=1.4),
        place(372, 139, stowaway("shocked", RAISED, tail=True, look=(-1, -0.3)), scale=2.1, rotate=3),
        festive.lit_pumpkin(62, 274, 1.6, -5),
        festive.lit_pumpkin(112, 280, 0.85, 8),
        festive.lit_pumpkin(430, 276, 1.05, 6),
        _loading(),
    )


@picture("loading-level-christmas.png", WIDTH, HEIGHT)
def christmas_morning():
    gifts = [festive.present(*wrapping) for wrapping in ((BLUE, BRASS), (GREEN, SNOW), (VIOLET, BRASS))]
    return group(
        snowscape.snowscape(),
        place(24, 170, snowscape.fir(), scale=1.25),
        place(448, 266, snowscape.fir(dressed=True), scale=1.9),
        snowscape.drift([(-9, 160), (80, 172), (170, 204), (260, 246), (370, 254), (489, 252)], "#c3dbf3"),
        taper([(0, 176), (60, 180), (110, 198), (216, 238)], SNOW.deep, 1, 7, opacity=0.55),
        [staging.puff(*cloud) for cloud in ((44, 174, 0.6), (72, 178, 0.9), (104, 186, 1.25))],
        place(178, 162, festive.sledder(), scale=2.6, rotate=21),
        staging.stack(354, 264, 1.6, gifts[:2], gifts[2:], [stowaway("shocked", RAISED, tail=True, look=(-1, 0.3))]),
        snowscape.drift([(-9, 244), (70, 238), (190, 272), (330, 288), (489, 278)], "#9fc0e6"),
        place(58, 262, snowscape.snowman(), scale=1.05),
        specks(7, 60, (0, 0, WIDTH, HEIGHT), "#fff", 3, 0.95),
        _loading(face=FROST, side=BLUE.dark),
    )
