"""The cast and the props. Each is drawn about the origin at its size in play: move and scale it with `place`."""

from .balls import bouncy_ball, heavy_ball, tiny_bomb
from .boxes import brick_box, metal_box, paper_box, tnt, wood_box
from .cannon import cannon
from .crew import crew_ball
from .devil import devil

__all__ = [
    "bouncy_ball", "brick_box", "cannon", "crew_ball", "devil", "heavy_ball",
    "metal_box", "paper_box", "tiny_bomb", "tnt", "wood_box",
]
