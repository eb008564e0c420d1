"""The glass block, and how it cracks, bursts and falls."""

import math
from random import Random

from kit.catalogue import add_centred
from kit.figures.boxes import BOX, sheen
from kit.figures.shapes import WHITE, between, ink, polar, slab, sparkle, through, within
from kit.palette import BLUE
from kit.svg import group, linear, path, place, stroke

ICE = "#d9f6ff"
HALF = 12.5  # of the block in play
IMPACT = (-1.5, -1)
RIM = ((-1, -1), (-0.2, -1), (0.5, -1), (1, -1), (1, -0.1), (1, 1), (0.3, 1), (-0.5, 1), (-1, 1), (-1, 0.15))
FIRST_SPLIT, LAST_SHARDS, FRAMES = 3, 14, 16


def block():
    pane = slab(-11.6, -11.6, 23.2, 23.2, 1)
    return group(
        path(BOX, linear((0, ICE, 0.9), (0.5, BLUE.light, 0.62), (1, BLUE.base, 0.75), end=(0.8, 1))),
        path("M-15-15H15L11.6-11.6H-11.6V11.6L-15 15Z", WHITE, opacity=0.6),
        path("M15 15H-15L-11.6 11.6H11.6V-11.6L15-15Z", BLUE.dark, opacity=0.4),
        path(pane, **ink(0.5, WHITE), opacity=0.8),
        within(pane, sheen(), sheen(), place(9, 8, sheen(), scale=0.5)),
        path(BOX, **ink(1.2, BLUE.deep)),
        sparkle(-9.6, -9.6, 4.6),
    )


def cracks():
    """Each runs from the point of impact, by way of a kink, to the rim."""
    chance = Random(2)
    for x, y in RIM:
        end, share = (x * (HALF - 0.5), y * (HALF - 0.5)), chance.uniform(0.4, 0.62)
        yield tuple(between(a, b, share) + chance.uniform(-1.2, 1.2) for a, b in zip(IMPACT, end)), end


def shards():
    lines = list(cracks())
    for (kink, end), (next_kink, next_end) in zip(lines, lines[1:] + lines[:1]):
        yield IMPACT, kink, next_kink
        yield kink, end, next_end, next_kink


def cracked(every):
    lines = "".join(through((IMPACT, *crack))[:-1] for crack in list(cracks())[::every])
    web = through(kink for kink, _ in cracks()) if every == 1 else ""
    return group(
        place(0, 0, block(), scale=HALF / 16),
        stroke(lines + web, BLUE.deep, 1, opacity=0.7),
        stroke(lines + web, WHITE, 0.5),
        sparkle(*IMPACT, 7 - every),
    )


def flying(corners, time, chance):
    """One shard, `time` of the way from the split to its vanishing."""
    x, y = (sum(values) / len(corners) for values in zip(*corners))
    spread, speed = 1 - (1 - min(time * 1.55, 1)) ** 1.7, chance.uniform(0.55, 1.05)
    shape = through((a - x, b - y) for a, b in corners)
    tint = linear(WHITE, chance.choice((ICE, BLUE.light)), chance.choice((BLUE.light, BLUE.base)), end=(1, 1))
    spin, life = chance.uniform(-330, 330), chance.uniform(0.8, 1.2)
    dx, dy = polar(spread * speed, math.degrees(math.atan2(y, x)) + chance.uniform(-14, 14))
    return time < life and place(
        x * 1.1 + dx * 24,
        (y * 1.1 + dy * 15) * (1 - time**2 * 0.8) - spread * 3 + time**2.2 * 24,
        path(shape, tint, **ink(0.5, BLUE.dark)),
        rotate=spin * time,
        scale=1 - time * 0.62,
        opacity=min(0.95, (life - time) * 2.4),
    )


def glints(frame):
    chance, fading = Random(frame), frame >= LAST_SHARDS - 2
    for _ in range(3):
        x, y = polar(min(frame * 3.4, 27) * chance.uniform(0.5, 1), chance.uniform(0, 360))
        yield sparkle(x, 20 + y * 0.2 if fading else y * 0.8, chance.uniform(2.4, 4.6) * (0.6 if fading else 1))


def shatter(frame):
    if frame < FIRST_SPLIT:
        return cracked(every=3 if frame == 1 else 1)
    if frame == FRAMES:
        return group()  # the last frame stays on the screen for good
    time = (frame - FIRST_SPLIT) / (LAST_SHARDS - FIRST_SPLIT + 1)
    pieces = [flying(corners, time, Random(index)) for index, corners in enumerate(shards())]
    return group(frame <= LAST_SHARDS and pieces, glints(frame))


add_centred("glass.png", 32, 32, block)
for frame in range(1, FRAMES + 1):
    add_centred(f"glass-break-{frame}.png", 79, 64, shatter, frame)
