"""The game's colours. A ramp runs from the side that faces the light (upper left) to the side in shade."""

from typing import NamedTuple


class Ramp(NamedTuple):
    light: str
    base: str
    dark: str
    deep: str


OUTLINE = "#2b170c"
OUTLINE_WIDTH = 1.2
CREAM = "#fff8e4"

WOOD = Ramp("#e0a35a", "#b9742f", "#84491c", "#53290f")
DARK_WOOD = Ramp("#8f5a2e", "#68391b", "#472410", "#2e170a")
PAPER = Ramp("#fdf2d6", "#f0d9a6", "#d3b074", "#a17a42")
BRICK = Ramp("#c67a58", "#a5553b", "#7c3a2b", "#52231a")
STEEL = Ramp("#e2eaf2", "#a3b3c5", "#6a7c93", "#414e63")
IRON = Ramp("#7c87a3", "#4b546f", "#30364b", "#1b1f2e")
BRASS = Ramp("#ffeaa0", "#f0b93c", "#c1831c", "#7d4f0e")
ROPE = Ramp("#f1d9a2", "#d2ab68", "#9c7440", "#654721")
CREW = Ramp("#fff6ad", "#ffd83d", "#f5a623", "#b86a10")
DEVIL = Ramp("#ff7a5c", "#e8352e", "#b01c25", "#650e17")
BOUNCY = Ramp("#c9ffb0", "#5fe06a", "#1fa560", "#0d6646")
GREEN = Ramp("#a9e673", "#62bd45", "#39912f", "#1d5620")
ORANGE = Ramp("#ffc36b", "#f7902a", "#cf611a", "#80340c")
BLUE = Ramp("#9fdcff", "#41a6e8", "#2372bd", "#154279")
SEA = Ramp("#8ff0e2", "#45bfcb", "#2389ab", "#14567a")
HOLD = Ramp("#37666d", "#254a56", "#193542", "#0f222d")
VIOLET = Ramp("#a583dc", "#6a47a8", "#3d2870", "#1d1340")
SNOW = Ramp("#ffffff", "#e9f4fc", "#bdd8ee", "#8bb0d3")
BERRY = Ramp("#f08a96", "#c73e58", "#962844", "#5a152c")
STONE = Ramp("#d8d2c8", "#a39c98", "#736c74", "#413b49")


def mix(first, second, share):
    """The colour that lies `share` of the way from `first` to `second`."""
    channels = ((int(first[i : i + 2], 16), int(second[i : i + 2], 16)) for i in (1, 3, 5))
    return "#" + "".join(f"{round(a + (b - a) * share):02x}" for a, b in channels)
