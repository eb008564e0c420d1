"""Every sound by file name, with its length, its loudness and the function that makes it."""

from typing import Callable, NamedTuple

# LUFS at a sound's loudest moment.
LOUD = -13
NORMAL = -15
SOFT = -18  # for what is heard all the time, or several at once
MUSIC = -21


class Sound(NamedTuple):
    seconds: float
    loudness: float
    loops: bool
    make: Callable


SOUNDS = {}


def sound(name, seconds, loudness=NORMAL, loops=False):
    """Enters the decorated function, which returns a signal of any level and length, as the maker of `name`."""

    def enter(make):
        if name in SOUNDS:
            raise ValueError(f"{name} is made twice")
        SOUNDS[name] = Sound(seconds, loudness, loops, make)
        return make

    return enter
