"""The ship's hold: behind the classic levels, the choosers and the level grids."""

from kit.brush import GROUND, HEIGHT, WIDTH, strip, curve, glow, hazed, rimmed, shadowed, shape, specks, vignette
from kit.catalogue import picture
from kit.figures.extras import sleeper
from kit.figures.shapes import disc, polar
from kit.palette import BLUE, HOLD, PAPER, SEA, Ramp, mix
from kit.svg import blur, circle, clip, group, linear, path, place, polygon, rect, stroke

from . import stores, underwater
from .timber import planking

PORTHOLE = (153, 133)
PORTHOLE_RADIUS = 41
CEILING = 30
OLD_BRASS = Ramp("#b4b982", "#74855f", "#435b4d", "#182f35")
DARK = "#07131c"
CHALK = "#bfe6e0"


def _seam(x, row):
    """The seams spread towards both sides, as they do on a wall that curves around the viewer."""
    y = 8 + row * 22
    return y + (y - 170) * 0.09 * ((x - WIDTH / 2) / (WIDTH / 2)) ** 2


def _rib(x):
    """A frame of the hull, bowed outwards, with the side that faces the middle of the room."""
    lean = (x - WIDTH / 2) / (WIDTH / 2)

    def edge(offset):
        return [(x + offset + lean * bow, y) for y, bow in ((20, -10), (90, 5), (170, 9), (250, 1), (325, -18))]

    side = -1 if lean > 0 else 1
    bolts = [(bolt_x, y + step) for bolt_x, y in edge(0)[1:4] for step in (-5, 5)]
    return group(
        path(strip(edge(-12), edge(22)), HOLD.deep, opacity=0.5, filter=blur(4)),
        path(strip(edge(0), edge(side * (8 + 6 * abs(lean)))), HOLD.light if side < 0 else HOLD.deep, opacity=0.8),
        path(strip(edge(-8), edge(8)), mix(HOLD.base, HOLD.dark, 0.45)),
        [stroke(curve(edge(o)), HOLD.deep, 0.5, opacity=0.35, stroke_dasharray=f"{40 + o * 5} 17") for o in (-4, 1, 5)],
        stroke(curve(edge(-7.6)), HOLD.light, 0.9),
        [circle(bx + 0.5, by + 0.6, 1.7, HOLD.deep) + circle(bx, by, 1.4, HOLD.light) for bx, by in bolts],
    )


def _beam(x):
    """A deck beam that runs from a rib's head towards the viewer, and the knee beneath it."""
    foot = x - (x - WIDTH / 2) / 24
    near = WIDTH / 2 + (foot - WIDTH / 2) * 1.3
    return group(
        path(f"M{foot - 12} {CEILING}h24v14q0 5-4 7v6h-16v-6q-4-2-4-7z", HOLD.dark, stroke=HOLD.deep, stroke_width=0.8),
        polygon([(foot - 12, CEILING + 9), (foot + 12, CEILING + 9), (near + 17, -2), (near - 17, -2)], HOLD.base),
        stroke(f"M{foot - 12} {CEILING + 9}L{near - 17} -2", HOLD.light, 0.9),
        stroke(f"M{foot - 12} {CEILING + 9}h24L{near + 17} -2", HOLD.deep, 1.2),
    )


def room(ribs):
    """The bare hull and the deck above it."""
    return group(
        rect(0, 0, WIDTH, HEIGHT, HOLD.base),
        planking(HOLD, _seam, 15, 0, WIDTH, seed=4),
        [_rib(x) for x in ribs],
        rect(0, CEILING, WIDTH, 46, linear((0, HOLD.deep, 0.75), (1, HOLD.deep, 0))),
        rect(0, 0, WIDTH, CEILING, mix(HOLD.dark, HOLD.deep, 0.5)),
        stroke("M0 8H480M0 17H480M0 24H480", HOLD.deep, 1),
        rect(0, CEILING - 1, WIDTH, 7, linear(HOLD.base, HOLD.dark)),
        [_beam(x) for x in ribs],
    )


def gloom(*children, share=0.8):
    """Sinks things into the dark of the hold, so that no one takes them for part of a level."""
    return shadowed(3, 2, 2.5, 0.35, rimmed(SEA.base, 1, 1, hazed("#1c3c48", share, children), opacity=0.14))


def porthole_rim():
    radius = PORTHOLE_RADIUS
    ring = linear(OLD_BRASS.light, OLD_BRASS.base, OLD_BRASS.dark, end=(0.8, 1))
    throat = linear(OLD_BRASS.deep, OLD_BRASS.dark, SEA.light, end=(0.7, 1))
    bolts = [polar(radius + 7.5, 15 + step * 30) for step in range(12)]
    return group(
        circle(2.5, 3.5, radius + 9, stroke=HOLD.deep, stroke_width=11, opacity=0.6, filter=blur(2.5)),
        rect(-radius - 17, -11, 9, 22, ring, rx=2.5, stroke=OLD_BRASS.deep, stroke_width=0.8),
        circle(0, 0, radius + 6, stroke=OLD_BRASS.deep, stroke_width=13.6),
        circle(0, 0, radius + 7.5, stroke=ring, stroke_width=9),
        circle(0, 0, radius + 11.4, stroke=linear((0, CHALK, 0.5), (0.5, CHALK, 0), end=(1, 1)), stroke_width=0.9),
        circle(0, 0, radius + 1, stroke=throat, stroke_width=3.4),
        [
            circle(x + 0.5, y + 0.6, 2, OLD_BRASS.deep, opacity=0.7) + circle(x, y, 1.6, OLD_BRASS.light)
            for x, y in bolts
        ],
    )


def porthole():
    """A whole porthole around its origin, with the sea in it."""
    return group(place(-50, -50, underwater.view()), clip_path=clip(circle(0, 0, PORTHOLE_RADIUS))) + porthole_rim()


def sea_light(x, y):
    """The shafts that fall from a porthole at (x, y), and the dust in them."""
    fade = linear((0, SEA.light, 0.2), (0.55, SEA.light, 0.08), (1, SEA.light, 0.02), end=(0.6, 1))
    shafts = (
        polygon([polar(40, start), polar(40, end), polar(330, far_end), polar(330, far_start)], fade, filter=blur(soft))
        for start, end, far_start, far_end, soft in (
            (-48, 150, 28, 74, 5),
            (-30, 0, 32, 38, 1.2),
            (25, 62, 44, 53, 1.2),
            (90, 120, 60, 66, 1.2),
        )
    )
    dust = place(0, 0, specks(3, 46, (55, -42, 170, 84), SEA.light, 1.1, 0.4), rotate=48)
    return place(x, y, glow(20, 20, 190, SEA.base, 0.3), shafts, dust)


def _chalk_marks():
    """The crew's tally of devils floored, and their plan for the next one."""
    tally = "".join(f"M{x} 0l.6 11m3-11l-.4 11m3.6-11l.3 11m3-11l-.3 11M{x - 2} 9l14-7" for x in (0, 17)) + "M34 0v11"
    devil = "M46 30l17-1 1 16-17 1zM46 30l-2-6 6 5M63 29l2-6-6 6M50 35l3 2M60 34l-3 2M51 42q4-3 9 0"
    return group(
        stroke(tally + devil + "M38 27l4 5-6 0", CHALK, 0.9),
        circle(0, 43, 5, stroke=CHALK, stroke_width=0.9),
        stroke("M6 37Q22 16 40 30", CHALK, 0.9, stroke_dasharray="2.5 3"),
        opacity=0.2,
    )


def _hammock():
    """One of the crew sleeps through it all."""
    folds = stroke("M14 24Q52 52 92 24M22 34Q52 54 84 34", PAPER.deep, 0.8)
    return group(
        stores.cord("M-6-4L14 20M110-4L92 20", 1.4),
        place(42, 24, sleeper(), rotate=-12),
        shape("M12 18Q50 44 94 18Q82 50 52 50T12 18z", linear(PAPER.light, PAPER.deep), folds),
        stroke("M55 13h4l-4 5h4M63 4h5l-5 7h5", PAPER.light, 1.1),
    )


def _mouse_hole():
    fur = HOLD.light
    ears = (circle(x, -9.5, 2.8, fur) + circle(x, -9.5, 1.6, HOLD.base) for x in (-4, 4))
    eyes = (circle(x, -5.4, 0.75, DARK) for x in (-1.6, 1.6))
    mouse = ears, path("M-5 0Q-5-9 0-9T5 0z", fur), eyes, circle(0, -3, 0.8, DARK)
    whiskers = stroke("M-2-3l-5-1M-2-2.4l-5 1M2-3l5-1M2-2.4l5 1", CHALK, 0.3, opacity=0.5)
    return group(path("M-10 0v-7q0-11 10-11t10 11v7z", DARK, opacity=0.7), mouse, whiskers)


def stowage(floor):
    """Barrels and sacks along the hull, standing at the height `floor`."""
    far = [place(x, floor + y, stores.barrel_end()) for x, y in ((372, 0), (414, 0), (456, 0), (393, -36), (435, -36))]
    near = (
        place(26, floor, stores.barrel(), scale=1.15),
        place(62, floor, stores.sack()),
        place(336, floor, stores.sack(), scale=(-0.9, 0.9)),
    )
    return gloom(far, near, share=0.88)


def hanging_lantern(x, drop, reach, opacity, gloom_share=0.0):
    lamp = hazed(OLD_BRASS.base, gloom_share, stores.lantern(drop))
    return place(x, CEILING, stores.lantern_glow(drop, reach, opacity), lamp)


@picture("tumbrel-bkg.png", WIDTH, HEIGHT)
def level_backdrop():
    x, y = PORTHOLE
    wall = group(
        room(ribs=(62, 258, 418)),
        place(296, 126, _chalk_marks(), rotate=-4),
        gloom(place(84, 36, stores.net(160, 30)), place(262, 92, stores.rope_coil(), scale=0.85), share=0.78),
        gloom(place(272, 42, _hammock()), share=0.76),
        stowage(GROUND + 2),
        place(214, GROUND, _mouse_hole()),
        rect(0, GROUND - 50, WIDTH, 82, linear((0, HOLD.deep, 0), (0.6, HOLD.deep, 0.4))),
        sea_light(x, y),
        vignette(DARK, 0.6, centre=(0.45, 0.52)),
        hanging_lantern(444, 26, 110, 0.24, gloom_share=0.66),
        clip_path=clip(path(f"M0 0H{WIDTH}V{HEIGHT}H0z{disc(PORTHOLE_RADIUS, x, y)}", clip_rule="evenodd")),
    )
    glint = stroke("M-32-12A34 34 0 0 1-14-31M-34-3v-2", "#fff", 2.6, opacity=0.4)
    return wall + place(x, y, porthole_rim(), glint)


def deck_underfoot(top):
    """The hold's floor, running away from the viewer up to the height `top`."""
    seams = "".join(
        f"M{x} {top}L{240 + (x - 240) * (1 + (HEIGHT - top) / 110):.1f} {HEIGHT}" for x in range(0, 481, 24)
    )
    return group(
        rect(0, top, WIDTH, HEIGHT - top, linear(HOLD.deep, HOLD.dark, HOLD.base)),
        stroke(seams, HOLD.deep, 0.9, opacity=0.8),
        stroke(f"M0 {top}H{WIDTH}", HOLD.light, 0.8, opacity=0.6),
    )


@picture("playing-screen-bg.png", WIDTH, HEIGHT)
def chooser_backdrop():
    return group(
        room(ribs=(96, 384)),
        gloom(place(112, 36, stores.net(256, 52)), place(46, 128, stores.rope_coil()), share=0.72),
        gloom(place(436, 160, stores.life_ring(BLUE.base), scale=1.25), share=0.7),
        deck_underfoot(GROUND - 6),
        stowage(GROUND),
        hazed(HOLD.base, 0.3, place(240, 150, porthole(), scale=0.62)),
        glow(240, 160, 230, SEA.base, 0.26),
        vignette(DARK, 0.7),
        hanging_lantern(44, 22, 150, 0.4),
        hanging_lantern(436, 36, 120, 0.3),
    )


@picture("select-level-bg.jpg", WIDTH, HEIGHT)
def grid_backdrop():
    """Mostly hidden by the grid's board, so what there is to see keeps to the edges."""
    return group(
        room(ribs=(26, 240, 454)),
        gloom(place(-10, 4, stores.net(170, 44)), place(320, 4, stores.net(170, 44)), share=0.6),
        deck_underfoot(GROUND + 8),
        stowage(GROUND + 16),
        glow(220, 140, 330, SEA.base, 0.3),
        vignette(DARK, 0.45),
        glow(20, 20, 170, stores.LAMPLIGHT, 0.3),
    )
