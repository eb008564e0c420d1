"""The crew ball's idle faces, its hop on the menu and its seasonal dress."""

from kit.catalogue import add, add_centred
from kit.figures import crew_ball
from kit.figures.crew import MOODS, RADIUS
from kit.figures.features import blend
from kit.figures.shapes import polar
from kit.svg import place

SIZE = 25
CARD_SIZE = 30
HOP_HEIGHT = 59
CALM = MOODS["calm"]
BEAMING = CALM._replace(gape=2.8, width=5, look=(0.5, -0.2))


def towards(mood, shares):
    return [blend(CALM, MOODS[mood], share) for share in shares]


def eye_roll():
    turns = (-38, 14, 66, 118, 168, 219, 270)
    circling = [MOODS["dizzy"]._replace(look=polar(1, turn), smirk=polar(13, turn)[0]) for turn in turns]
    return towards("dizzy", (0, 0.45, 0.85)) + circling


def raspberry():
    steps = zip(towards("cheeky", (0, 0.5, 0.7, 0.9, 1)), (0, 0, 1.7, 3.2, 4.8), (0, 0, 0.25, 0.55, 1))
    return [face._replace(tongue=tongue, lids=(lid, lid)) for face, tongue, lid in steps]


SERIES = {
    1: towards("grin", (0, 0.16, 0.42, 0.72, 1)),
    2: towards("wink", (0, 0.25, 0.5, 0.76, 1)),
    4: eye_roll(),
    5: raspberry(),
}

# The centre's height in the picture, the body's width and height as shares of their size at rest, and the face.
HOP = (
    (46.5, 1, 1, CALM),
    (49, 1, 0.8, CALM._replace(lids=(0.45, 0.45), frown=0.5, look=(0, -0.8), smile=1)),
    (42, 0.86, 1.14, CALM._replace(gape=1.8, look=(0, -1))),
    (33, 0.9, 1.09, CALM._replace(gape=3, width=4.9, look=(0, -1))),
    (24, 0.95, 1.04, CALM._replace(gape=4.2, width=5.5, look=(0, -0.7))),
    (17, 0.99, 1, MOODS["grin"]),
    (13, 1, 0.96, MOODS["joy"]),
    (16, 1, 0.99, MOODS["grin"]._replace(look=(0, 0.4))),
    (23, 0.96, 1.03, CALM._replace(gape=4.4, width=4.8, look=(0, 0.9), stare=0.4)),
    (32, 0.92, 1.07, CALM._replace(gape=4, width=3.6, smile=0.6, look=(0, 1), stare=0.7)),
    (42, 0.87, 1.13, MOODS["shocked"]._replace(look=(0, 1))),
    (49.5, 1, 0.76, CALM._replace(lids=(1, 1), width=5.6, gape=1.4)),
    (47.4, 1, 0.93, CALM._replace(lids=(0.3, 0.3), width=4.8)),
)


def ball(face, size):
    return place(0, 0, crew_ball(face), scale=size / (2 * RADIUS))


def hopping(y, width, height, face):
    return place(SIZE / 2, y, crew_ball(face), scale=(width, height))


for series, faces in SERIES.items():
    for frame, face in enumerate(faces, 1):
        size = CARD_SIZE if (series, frame) == (1, 5) else SIZE
        add_centred(f"smiley-{series}-{frame}.png", size, size, ball, face, size)

for frame, pose in enumerate(HOP):
    add(f"smiley-3-{frame}.png", SIZE, HOP_HEIGHT, hopping, *pose)

add_centred("box-boy.png", CARD_SIZE, CARD_SIZE, ball, BEAMING, CARD_SIZE)
add_centred("box-boy-halloween.png", SIZE, SIZE, crew_ball, dress="halloween")
add_centred("box-boy-christmas.png", SIZE, SIZE, crew_ball, BEAMING, dress="christmas")
