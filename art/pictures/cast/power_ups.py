"""The three power-ups as they appear in play."""

from kit.catalogue import add_centred
from kit.figures import bouncy_ball, heavy_ball, tiny_bomb

add_centred("bouncy-ball.png", 32, 32, bouncy_ball)
add_centred("metal-ball.png", 48, 48, heavy_ball)
add_centred("tinyBomb-1.png", 32, 32, tiny_bomb)
add_centred("tinyBomb-2.png", 32, 32, tiny_bomb, lit=True)
