"""The episode cards, the level grid and the chains they hang from."""

from kit.brush import glow
from kit.carpentry import board, brass_corners, grain, inner_shadow, plank, rivet, rope, sag
from kit.catalogue import add, picture
from kit.figures import devil, paper_box, wood_box
from kit.figures.shapes import WHITE, cord, ink, mirrored, oval, slab, solid
from kit.lettering import sentence
from kit.palette import BLUE, BRASS, CREW, HOLD, IRON, OUTLINE, SEA, STEEL, WOOD
from kit.svg import blur, circle, clip, group, linear, lit, path, place, radial, rect, rounded, stroke

from .parts.rigging import anchor, chain, edge_on_link, face_on_link, iron_plate
from .parts.signs import SCREEN, banner, gauge, heading, parchment, ribbon

CARD = (267, 259)
CARD_MIDDLE = 139
# The game sets the links three pixels to the right of the plates they hang from, so a link is drawn that far left.
CHAIN_X = 7
CARD_CHAINS = (72.5, 202.5)


def _alcove():
    """The lit hollow where the game stacks an episode's boxes."""
    hollow = (58, 72, 162, 76)
    return group(
        rect(*hollow, radial(SEA.dark, HOLD.base, HOLD.dark, radius=0.7)),
        grain(*hollow, HOLD, seed=2),
        inner_shadow(*hollow, depth=4),
        (plank(x, 70, 6, 78, WOOD, seed=x, upright=True, edge=0.9) for x in (53, 219)),
        plank(46, 145.5, 186, 8, WOOD, seed=3, radius=2.5),
    )


def _card(*contents):
    return group(
        rope(sag((46, 220), (CARD_MIDDLE, 222), 13), 3.6),
        rope(sag((CARD_MIDDLE, 222), (232, 220), 13), 3.6),
        anchor(CARD_MIDDLE, 226, 30, BRASS),
        board(25, 30, 227, 194, seed=19),
        contents,
    )


def _chain_plates():
    return group(iron_plate(x, 40, 15) for x in CARD_CHAINS)


def _episode_board(*field):
    return _card(_alcove(), field, ribbon(CARD_MIDDLE + 1, 64, 152, 30), _chain_plates())


@picture("box1.png", *CARD)
def episode_card():
    return _episode_board(gauge(54, 164, 170, 40))


def _notice():
    return group(
        parchment(-78, -44, 156, 88, seed=3),
        heading("Soon", 0, 19, 130, 34),
        heading("Coming", 0, -17, 130, 34),
        mirrored(rivet(69, -36, 2.4, IRON), rivet(69, 36, 2.4, IRON)),
    )


@picture("comingsoon-box.png", *CARD)
def coming_soon_card():
    return _card(
        glow(CARD_MIDDLE, 120, 105, WOOD.light, 0.35, squash=0.76),
        place(142, 172, devil("smirk", look=(0, -1)), scale=1.2, rotate=6),
        place(102, 195, wood_box(), scale=1.1),
        place(176, 198, paper_box(), scale=0.9),
        place(139, 197, wood_box(), rotate=90, scale=(0.96, 1.2)),
        place(CARD_MIDDLE, 104, _notice(), rotate=-4),
        _chain_plates(),
    )


for episode in range(1, 7):
    add(f"episode{episode:02}.png", 118, 33, heading, f"Episode {episode}", 59, 14.5, 110, 23)


def padlock(ramp=BRASS):
    """Centred on its body, which is 40 by 32."""
    shackle = "M-11.5 -14V-22A11.5 12 0 0 1 11.5 -22V-14"
    return group(
        cord(shackle, STEEL.dark, 6, 1.2),
        place(-0.9, -0.8, stroke(shackle, STEEL.light, 2)),
        solid("M-16 -16H16Q20 -16 20 -12V2Q19 15 0 18Q-19 15 -20 2V-12Q-20 -16 -16 -16Z", lit(ramp), depth=2),
        circle(0, 0, 10, ramp.dark, opacity=0.5),
        path(oval(0, -2.6, 3.8, 3.8), OUTLINE),
        path("M-1.6 -1H1.6L3 7.6H-3Z", OUTLINE),
        mirrored(rivet(14.5, -10.5, 1.6, ramp), rivet(13.5, 5, 1.6, ramp)),
    )


# Where the game writes "Locked", in the lock's own pixels, and the open window of the plate that frames it. The card's
# own dark field shows through the window, which ends a pixel below that field's top. It reaches further down than up,
# where card 4's second line needs the room: that caption starts 5 pixels below the height of "Locked".
CAPTION = (90, 160)
WINDOW = (CAPTION[0] - 50, CAPTION[1] - 9, 100, 23)
# The lock lies over the card with its top left corner here, in the card's pixels.
LOCK_ON_CARD = (35.5, 13.5)


def nameplate():
    """A brass plate screwed over the card's dark field, open where the caption is written beneath it."""
    x, y, width, height = WINDOW
    outer = (x - 6, y - 3, width + 12, height + 6)
    hole = slab(x, y, width, height, 2.5)
    frame = slab(*outer, 4) + hole
    return group(
        place(0.8, 1.6, path(frame, "#000", fill_rule="evenodd", opacity=0.45, filter=blur(0.9))),
        path(frame, lit(BRASS), fill_rule="evenodd", **ink(1)),
        stroke(hole, BRASS.deep, 0.7),
        inner_shadow(x, y, width, height, depth=2, radius=2.5, opacity=0.4),
        (rivet(side, y + height / 2, 1.3) for side in (x - 3, x + width + 3)),
    )


def locked_field():
    """The card's lower field again, its hollow centred on the nameplate, which the game sets left of the card's middle.

    It covers the card's own from the shelf to the frame, whose outlines hide the seams, all but the plate's window,
    where the game's caption lies beneath."""
    x, y, width, height = WINDOW
    left, top = LOCK_ON_CARD
    hollow = gauge(x + width / 2 + left - 73.5, y + height / 2 + top - 19, 147, 38)
    shelf, floor = 144.9 - top, 213.6 - top
    cover = f"M0 {shelf}H206V{floor}H0Z" + slab(x, y, width, height, 0)
    return group(place(-left, -top, _episode_board(hollow)), clip_path=clip(path(cover, clip_rule="evenodd")))


@picture("level-lock.png", 206, 202)
def episode_lock():
    ends = [(x, y) for x in (11, 195) for y in (76, 130)]
    return group(
        locked_field(),
        nameplate(),
        (chain([end, (103, 100)], scale=0.85) for end in ends),
        (iron_plate(*end, 15) for end in ends),
        place(103, 108, padlock(), scale=1.25, rotate=-5),
    )


@picture("unlock-episode4.png", 126, 30)
def star_gate_caption():
    """Drawn beneath the lock, both lines in the window of its nameplate, whose top lies above this picture's: so the
    first line starts at the top, and the second follows closer than `lines` would set it."""
    middle, size = CAPTION[0] - 38, 8.6
    rows = (("Collect 101 stars", 8), ("to unlock", 16.9))
    return group(sentence(words, middle, baseline, size) for words, baseline in rows)


@picture("chain-level.png", 20, 23)
def chain_link():
    return place(CHAIN_X, 11.5, face_on_link(), place(0, -10, edge_on_link()), place(0, 10, edge_on_link()))


add("circle-select-level.jpg", 17, 17, iron_plate, 8.5, 8.5)


def page_dot(ramp):
    return circle(4.5, 4.5, 3.8, rounded(ramp), **ink(1)) + circle(3.4, 3.2, 0.9, WHITE, opacity=0.7)


add("active-tab.png", 9, 9, page_dot, CREW)
add("inactive-tab.png", 9, 9, page_dot, IRON)


def tile(paint, edging):
    return group(
        rect(0, 0, 49, 59, OUTLINE),
        rect(0.9, 0.9, 47.2, 57.2, lit(edging), rx=3),
        rect(3, 3, 43, 53, lit(paint), rx=2.4),
        group(grain(3, 3, 43, 53, paint, seed=4), opacity=0.6),
        rect(3, 3, 43, 53, rx=2.4, **ink(0.8)),
    )


@picture("level-bg.jpg", 49, 59)
def open_tile():
    return group(
        tile(BLUE, BRASS),
        path("M4 4H45V14Q24 22 4 17Z", WHITE, opacity=0.22),
        path("M3.4 39q5 3 10.5 0q5 3 10.6 0q5 3 10.6 0q5 3 10.5 0V55.6H3.4Z", linear(BLUE.dark, BLUE.deep)),
        stroke("M3.8 39q5 3 10.1 0q5 3 10.6 0q5 3 10.6 0q5 3 10.1 0", BLUE.light, 0.8),
    )


@picture("level-lock-bg.jpg", 49, 59)
def locked_tile():
    return group(tile(HOLD, IRON), inner_shadow(3, 3, 43, 53, 3, 2.4), place(24.5, 35, padlock(STEEL), scale=0.6))


def button_mount(x, y, width, height):
    """A brass plate let into the frame, where its corner fitting would be, for the grids' Back button to sit in."""
    return group(
        rect(x + 0.8, y + 1.6, width, height, "#000", rx=4.5, opacity=0.35),
        rect(x, y, width, height, lit(BRASS), rx=4.5, **ink(1.1)),
        rect(x + 1.2, y + 1, width - 2.4, height - 2, rx=3.6, stroke="#fff", stroke_width=0.7, opacity=0.45),
        rect(x + 3, y + 2.6, width - 6, height - 5.2, OUTLINE, rx=3, opacity=0.55),
        inner_shadow(x + 3, y + 2.6, width - 6, height - 5.2, 2, 3),
    )


@picture("select-level-box2.png", *SCREEN)
def level_grid_board():
    outline = (34, 33, 424, 265)
    bare = {(0, 1)}
    return group(
        board(*outline, seed=23, beam=13, bare=bare),
        plank(47, 272.5, 398, 13, WOOD, seed=9),
        brass_corners(*outline, size=29.9, bare=bare),
        button_mount(34.5, 271.5, 67, 27),
        rope(sag((50, 54), (160, 58), 9), 3.4),
        rope(sag((330, 58), (443, 54), 9), 3.4),
        banner("Select Level", 246, 63.5, 176, 28),
    )
