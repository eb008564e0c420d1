"""What can be won: the symbols on the reels, and the amounts and names on the winner's board."""

from kit.brush import glow, shadowed, sunburst
from kit.catalogue import add
from kit.figures import bouncy_ball, devil, heavy_ball, tiny_bomb
from kit.figures.shapes import ink, solid, sparkle, star
from kit.lettering import sentence, title
from kit.measure import width_of
from kit.palette import BLUE, BOUNCY, BRASS, CREAM, ORANGE, PAPER, VIOLET
from kit.svg import group, linear, lit, path, place, rect

from ..scenery.gilding import gilded, gilded_title
from .cabinet import BERRY

STRIP_WIDTH, STRIP_HEIGHT = 122, 305
NAME_WIDTH, NAME_HEIGHT = 239, 49


def _strip(ramp, words, symbol):
    """The stars at both ends are cut in half, and meet those of the next strip."""
    x, y = STRIP_WIDTH / 2, STRIP_HEIGHT / 2
    paper = linear(PAPER.base, CREAM, "#fffdf4", CREAM, PAPER.base, end=(1, 0))
    stars = ((0, 11), (34, 5), (STRIP_HEIGHT - 34, 5), (STRIP_HEIGHT, 11))
    return group(
        rect(0, 0, STRIP_WIDTH, STRIP_HEIGHT, paper),
        glow(x, y - 8, 74, ramp.light, 0.9),
        sunburst(x, y - 8, 86, ramp.base, 0.75, count=12),
        [place(x, at, path(star(4, size, size * 0.4), BRASS.base, **ink(0.7, BRASS.dark))) for at, size in stars],
        place(x, y - 8, shadowed(1.5, 3, 1.5, 0.35, symbol())),
        sentence(words, x, y + 51, 14, fill=ramp.deep, outline="#fff"),
    )


def _bouncy_balls(scale, *spots):
    balls = [place(x, y, bouncy_ball(), scale=scale, rotate=tilt) for x, y, tilt in spots]
    badge = solid(star(12, 17, 14), lit(BERRY), depth=0.5), sentence(f"×{len(spots)}", 0, 6.5, 19)
    return group(balls, place(28, -32, badge, rotate=10))


REELS = (
    (BLUE, "Heavy ball", lambda: place(0, 0, heavy_ball(), scale=1.75)),
    (VIOLET, "Tiny bomb", lambda: place(0, -5, tiny_bomb(), scale=2.7)),
    (BOUNCY, "Bouncy ball", lambda: place(0, 0, bouncy_ball(), scale=2.8, rotate=-8)),
    (ORANGE, "No luck!", lambda: place(0, 0, devil("laugh"), scale=2.35, rotate=-5)),
    (BOUNCY, "Bouncy balls", lambda: _bouncy_balls(2, (-18, -16, -14), (17, 15, 10))),
    (BOUNCY, "Bouncy balls", lambda: _bouncy_balls(1.68, (-10, -22, -4), (-23, 17, -14), (23, 17, 12))),
)


def _amount(number):
    return gilded(lambda **style: sentence(str(number), 24, 51, 62, **style), 5) + sparkle(16, 12, 4.5)


def _name(words, figure, scale):
    return group(
        gilded_title(words, 6, 33, 29, anchor="start"),
        place(width_of(title, words, 29) + 35, NAME_HEIGHT / 2, figure(), scale=scale),
    )


for number, reel in enumerate(REELS, start=11):
    add(f"slide{number}.jpg", STRIP_WIDTH, STRIP_HEIGHT, _strip, *reel)
for number in (1, 2, 3):
    add(f"spin{number}.png", 50, 62, _amount, number)
add("bouncy-ball-spin.png", NAME_WIDTH, NAME_HEIGHT, _name, "Bouncy Ball", bouncy_ball, 1.55)
add("heavy-ball.png", NAME_WIDTH, NAME_HEIGHT, _name, "Heavy Ball", heavy_ball, 0.92)
add("quobble.png", NAME_WIDTH, NAME_HEIGHT, _name, "Tiny Bomb", tiny_bomb, 1.4)
