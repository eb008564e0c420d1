"""The comic that tells how the devils came aboard. The camera crops each panel, so the action keeps off its edges."""

from kit.brush import HEIGHT, WIDTH, glow, hazed, rimmed, sunburst, vignette
from kit.carpentry import plank, rope
from kit.catalogue import picture
from kit.figures import bouncy_ball, brick_box, crew_ball, devil, heavy_ball, metal_box, paper_box, tiny_bomb, wood_box
from kit.figures.extras import gull, sleeper
from kit.figures.shapes import cord, ink
from kit.lettering import title
from kit.palette import BLUE, CREAM, DARK_WOOD, DEVIL, IRON, ORANGE, OUTLINE, VIOLET, WOOD
from kit.svg import clip, ellipse, group, linear, place, polygon, rect, stroke

from ..interface.parts.poses import OUTSTRETCHED, RAISED, captain, fingers, sailor, stowaway
from . import graveyard, hold, rigging, seascape, ship, staging, stores
from .narration import caption, speech
from .seascape import FAIR, NIGHT
from .staging import standing

MARGIN = 5
LAST_PANEL_LEFT = 253
GUTTER = "#120a06"
# The camera's views of the upper panels reach 5 pixels below the upper row, where the third starts, so those panels are
# drawn that much taller. The views of the first two overlap: the first shot ends 1.8 pixels past the line between them
# and the second starts 11.8 pixels before it. They meet on the line where the first shot starts and the second ends, so
# that those two rest on their own panels alone, and the strips of the panel beside them pass out of view as they drift.
# No panel that the camera rests on has a frame, and none ends in shade.
ROW_DEPTH = 325
CLOSE_UP_TOP = 330


def _frame(edge):
    return rect(*edge, rx=6, **ink(4)), rect(*edge, rx=6, **ink(2, CREAM))


def _panel(x, y, width, *drawing, top=HEIGHT):
    """A whole panel, framed within its place."""
    edge = (MARGIN, MARGIN, width - 2 * MARGIN, top - 2 * MARGIN)
    view = group(drawing, clip_path=clip(rect(*edge, rx=6)))
    return place(x, y, view, _frame(edge))


def _upper(x, drawing):
    """A drawing of the frame's size, stretched by a sixtieth to the depth of the upper row, which nobody sees."""
    area = (x, 0, WIDTH, ROW_DEPTH)
    return group(place(x, 0, drawing, scale=(1, ROW_DEPTH / HEIGHT)), clip_path=clip(rect(*area)))


def _note(x, y, tilt):
    quaver = "M0 0v-12l8-2v12"
    heads = (ellipse(hx, hy, 3, 2.3, "#fff", **ink(0.9)) for hx, hy in ((-2.2, 0), (5.8, -2)))
    return place(x, y, cord(quaver, "#fff", 1.5), heads, rotate=tilt)


def _fair_sailing():
    horizon, deck = 196, ship.DECK
    crew = (
        place(62, 88, captain("grin", look=(0.9, 0)), scale=2.5, rotate=-4),
        standing(168, deck, sailor("joy"), 2.2, tilt=-8),
        place(238, 104, bouncy_ball(), scale=1.8, rotate=12),
        standing(300, deck, heavy_ball(), 1.5, half=24),
        standing(368, deck, sailor("cheeky", None, RAISED), 2.2, tilt=8),
        standing(436, 136, tiny_bomb(), 1.6, half=16, tilt=-8),
    )
    clouds = ((40, horizon, 170, 3), (400, horizon, 200, 5), (416, 84, 96, 4), (70, 70, 70, 9))
    return group(
        seascape.sky(FAIR, WIDTH, horizon),
        seascape.sun(36, 34, 17),
        [seascape.cloud(FAIR, *cloud) for cloud in clouds],
        seascape.water(FAIR, WIDTH, horizon, HEIGHT),
        place(428, horizon + 1, seascape.island(FAIR), scale=0.8),
        place(426, 234, seascape.whale(FAIR), scale=0.75),
        seascape.waves(FAIR, WIDTH, 246, HEIGHT, 36, phase=11, near=0),
        ship.afloat(226, 282, 0.68, crew, pitch=-3),
        [staging.puff(*spray) for spray in ((372, 250, 0.6), (356, 256, 0.85), (82, 262, 0.55))],
        seascape.waves(FAIR, WIDTH, 256, HEIGHT, 54, phase=30, near=0.4),
        seascape.waves(FAIR, WIDTH, 286, HEIGHT, 80, phase=6),
        [gull(*bird) for bird in ((404, 106, 1.1, 0), (444, 118, 0.8, 5), (356, 66, 0.7, 2))],
        [_note(*note) for note in ((160, 152, -12), (184, 140, 8), (300, 150, 12))],
        caption("It was a fine day at sea for the merry crew...", 256, 294),
    )


def _deck_at_night():
    rail, floor = 150, 206
    seams = "".join(f"M{x} {floor}L{240 + (x - 240) * 2.1:.0f} {HEIGHT}" for x in range(0, WIDTH, 22))
    boards = linear(WOOD.dark, WOOD.base)
    return group(
        place(0, rail, ship.balustrade(0, 200, 0), scale=2.4),
        plank(-4, floor - 20, WIDTH + 8, 20, DARK_WOOD._replace(base=WOOD.dark), 3),
        rect(0, floor, WIDTH, HEIGHT - floor, boards),
        stroke(seams, WOOD.deep, 1),
        rect(0, floor, WIDTH, 22, linear((0, OUTLINE, 0.6), (1, OUTLINE, 0))),
        place(0, 0, rigging.shrouds((250, -60), 196, 250, 96), scale=1.95),
        staging.contact_shadow(42, 248, 20),
        staging.contact_shadow(438, 249, 34),
        place(0, 0, rigging.mast(18, -20, 108), scale=2.3),
        place(438, 250, stores.barrel(), scale=1.5),
    )


def _hatch(*climber):
    """Open, with the light of the hold coming up through it."""
    opening = [(-46, -16), (46, -16), (58, 14), (-58, 14)]
    return group(
        polygon(opening, linear("#1c5a68", "#7ff0e0"), **ink(9)),
        polygon(opening, **ink(6, WOOD.dark)),
        glow(0, -4, 80, "#6ff0e0", 0.3, squash=0.6),
        group(climber, clip_path=clip(rect(-70, -90, 140, 104))),
        plank(-63, 11, 126, 11, WOOD._replace(base=WOOD.dark, light=WOOD.base), 2, radius=2),
    )


def _boarders():
    swing = stroke("M292 118q26 6 52-6M296 132q28 6 58-8M300 104q16 2 32-4", "#cfd4ff", 1.6, opacity=0.6)
    lid = place(-2, -37, plank(-19, -3, 38, 5, WOOD, 1), rotate=-9)
    return group(
        swing,
        rope([(268, 0), (216, 84), (206, 100), (208, 122)], 4),
        place(250, 108, stowaway("laugh", RAISED, tail=True), scale=1.7, rotate=16),
        staging.contact_shadow(366, 262, 36),
        place(
            366,
            234,
            place(0, -21, devil("smirk"), scale=0.88),
            wood_box(),
            place(0, -15, fingers(DEVIL.base, 8.5)),
            lid,
            scale=1.75,
        ),
        place(
            238, 250, _hatch(place(-4, -18, stowaway("grin", RAISED, tail=True, look=(-1, 0.2)), scale=2, rotate=-7))
        ),
    )


def _night_raid():
    horizon = 140
    peeper = place(160, 132, devil("scowl", look=(-0.8, 0.8)), scale=1.3, rotate=-4)
    return group(
        seascape.sky(NIGHT, WIDTH, horizon),
        seascape.stars(WIDTH, horizon - 20),
        graveyard.moon(108, 86, 25),
        [seascape.cloud(NIGHT, *cloud) for cloud in ((220, horizon, 170, 5), (400, horizon, 200, 3), (190, 52, 80, 8))],
        seascape.water(NIGHT, WIDTH, horizon, 230),
        seascape.glitter(108, horizon, 50, "#ffe6b8"),
        hazed(NIGHT.sky[1], 0.2, peeper),
        rimmed("#b8c4ff", 1, 1, hazed(NIGHT.sky[1], 0.52, _deck_at_night()), opacity=0.5),
        place(160, 151, fingers(DEVIL.dark, 12), scale=1.4),
        vignette("#070820", 0.6),
        glow(90, 254, 110, stores.LAMPLIGHT, 0.4, squash=0.35),
        place(73, 122, cord("M-19 0H3", IRON.base, 2), stores.lantern_glow(8, 90, 0.4), stores.lantern(8), scale=1.2),
        standing(88, 258, sleeper(), 2.3, tilt=-14),
        [title("z", x, y, size) for x, y, size in ((116, 204, 14), (127, 191, 18), (141, 177, 23))],
        _boarders(),
        speech("Hee hee! All ours!", 358, 82, (304, 108)),
        caption("...but that night, devils stowed away in the cargo!", 222, 294),
    )


def _call_to_arms():
    floor = 268
    boxes = [brick_box(), metal_box(), brick_box()], [wood_box(), paper_box()]
    return group(
        hold.room(ribs=(50, 310, 450)),
        hold.deck_underfoot(232),
        hold.stowage(238),
        hold.sea_light(246, 100),
        place(246, 100, hold.porthole(), scale=0.62),
        glow(220, floor - 4, 250, stores.LAMPLIGHT, 0.4, squash=0.18),
        hold.hanging_lantern(36, 36, 170, 0.36),
        vignette(hold.DARK, 0.6),
        glow(374, 140, 90, ORANGE.dark, 0.5),
        staging.stack(374, floor, 1.3, *boxes),
        place(374, 156, stowaway("laugh", RAISED, tail=True), scale=1.85, rotate=4),
        stroke("M248 152Q282 128 318 128", CREAM, 3.4, stroke_dasharray="0 9"),
        place(160, floor, staging.deck_gun(33, crew_ball("fierce")), scale=1.7),
        standing(80, floor + 4, sailor("fierce", None, OUTSTRETCHED), 1.5),
        standing(50, floor - 14, heavy_ball(), 1.15, half=24),
        place(51, 177, captain("fierce", None, OUTSTRETCHED, gape=5), scale=1.9, rotate=-4),
        standing(238, floor + 3, tiny_bomb(), 1.35, half=16),
        standing(278, floor, bouncy_ball(), 1.3, half=13.5, tilt=8),
        speech("Roll out the cannon!", 136, 108, (88, 150)),
        speech("Ha ha! Just try!", 372, 92, (374, 122)),
        caption("Fire away, and knock every devil to the floor!", 230, 294),
    )


def _close_up(ramp, width, figure):
    backing = rect(0, 0, width, HEIGHT, linear(ramp.dark, ramp.deep))
    return backing + sunburst(width / 2, 160, 260, ramp.light, 0.6) + place(width / 2, 170, figure, scale=3.5)


@picture("storyline.jpg", 2 * WIDTH, 2 * HEIGHT)
def comic():
    right = LAST_PANEL_LEFT + WIDTH
    low = 2 * HEIGHT - CLOSE_UP_TOP
    hold = place(LAST_PANEL_LEFT, HEIGHT, _call_to_arms())
    return group(
        rect(0, 0, 2 * WIDTH, 2 * HEIGHT, GUTTER),
        _upper(0, _fair_sailing()),
        _upper(WIDTH, _night_raid()),
        group(hold, clip_path=clip(rect(LAST_PANEL_LEFT, HEIGHT, WIDTH, HEIGHT))),
        place(
            0,
            CLOSE_UP_TOP,
            _panel(0, 0, LAST_PANEL_LEFT, _close_up(BLUE, LAST_PANEL_LEFT, captain("shocked", RAISED, RAISED)), top=low),
        ),
        place(
            right,
            CLOSE_UP_TOP,
            _panel(
                0,
                0,
                2 * WIDTH - right,
                _close_up(VIOLET, 2 * WIDTH - right, stowaway("grin", RAISED, RAISED)),
                top=low,
            ),
        ),
    )
