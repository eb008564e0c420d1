"""The buttons of a level, and the aim marker."""

from kit.button import blank_button
from kit.catalogue import add, add_centred, picture
from kit.figures.shapes import WHITE, around, cord, disc, ink, slab
from kit.lettering import sentence
from kit.palette import BLUE, CREAM, CREW, GREEN, ORANGE, PAPER
from kit.svg import circle, group, linear, path, place, stroke


def round_button(ramp, symbol):
    """The symbol is drawn twice, first as its own dark edge."""
    content = place(0, 0.5, symbol(ramp.deep, 2)), symbol(CREAM, 0)
    return blank_button(32, 32, ramp, content=content, radius=15.2)


def pause_bars(colour, spread):
    return stroke("M-3.1-4.2v8.8M3.1-4.2v8.8", colour, 3.5 + spread)


def retry_arrow(colour, spread):
    return group(
        stroke("M5.2 2.4A5.5 5.5 0 1 1 3-4.3", colour, 2.7 + spread),
        path("M6.6-1.4 1.2-2 5.6-6.8Z", colour, **ink(0.9 + spread, colour)),
    )


@picture("gameplay-skip-option.png", 51, 33)
def skip_button():
    return group(
        blank_button(51, 33, ORANGE, radius=9),
        path(slab(5, 6.4, 17, 17.4, 5), linear(PAPER.base, CREAM, CREAM), **ink(0.8, ORANGE.deep)),
        sentence("SKIP", 35, 19.4, 11.2, outline=ORANGE.deep, edge=2.2),
    )


def aim_marker():
    """Light lines with dark edges, so that it shows on night and on snow."""
    return group(
        circle(0, 0, 19, WHITE, opacity=0.12),
        cord(disc(19), CREW.base, 2.8, 1.1),
        path(disc(19.4), **ink(0.8, CREW.light)),
        around(4, cord("M9.6 3.9A10.4 10.4 0 0 1 3.9 9.6", WHITE, 1.1, 0.7)),
        around(4, path("M12 0 25.6-3.6Q27 0 25.6 3.6Z", CREAM, **ink(1.1))),
        circle(0, 0, 2.4, ORANGE.base, **ink(1)),
    )


add("tumbrel-pause.png", 32, 32, round_button, BLUE, pause_bars)
add("tumbrel-retry.png", 32, 32, round_button, GREEN, retry_arrow)
add_centred("target-image.png", 55, 55, aim_marker)
