"""The graveyard's two black cats: one sits and watches, one has had a fright."""

from kit.catalogue import picture
from kit.figures.shapes import WHITE, mirrored
from kit.palette import ORANGE, VIOLET
from kit.svg import circle, ellipse, group, path, place, stroke

from .night_creatures import AMBER, MOONLIGHT, NIGHT_FUR, moonlit, night_eye

PINK = "#c9729f"


def head(*expression):
    shape = (
        "M-4.6-9.6Q0-10.6 4.6-9.6Q8-15 12.6-17Q14.6-11 12.6-4Q13.6-1 15.6 1.4L13.4 2 14.6 5L12 5Q8 10.6 0 10.6"
        "Q-8 10.6-12 5H-14.6L-13.4 2-15.6 1.4Q-13.6-1-12.6-4Q-14.6-11-12.6-17Q-8-15-4.6-9.6Z"
    )
    whiskers = stroke("M7 4.4Q12 2.6 18 3.4M7 5.8Q12 5.6 17 8", MOONLIGHT, 0.4)
    return group(
        moonlit(shape, mirrored(path("M7-8.6Q9-12.4 11.6-13.8Q12.4-10 11.2-6.4Z", VIOLET.base))),
        expression,
        path("M-1.5 2.6H1.5L0 4.4Z", PINK),
        mirrored(whiskers),
    )


@picture("cat-1.png", 50, 76)
def sitting_cat():
    body = "M14 32H28Q31 42 33 50C41 58 40 72 35 76H7C2 72 2 58 9.6 50Q11 42 14 32Z"
    tail = "M33 75C47 76 50 64 46 55Q43 49 47 45Q49 41 45 40C38 42 38 51 41 58Q44 68 33 69Z"
    legs = stroke("M21 56V75M13.6 56Q13 66 14.6 72Q12 73 12.6 76M28.4 56Q29 66 27.4 72Q30 73 29.4 76", VIOLET.dark, 0.8)
    eyes = [night_eye(x, -1.4, 3.5, 3.7, 1.3) for x in (-5.4, 5.4)]
    drowsy = mirrored(path("M1.4-2.6 9.6-4.2V-6H1.4Z", NIGHT_FUR))
    return group(
        moonlit(tail),
        moonlit(body, path("M15 38H27Q26 48 21 53Q16 48 15 38Z", VIOLET.dark), legs),
        stroke("M13.6 35Q21 40 28.4 35", ORANGE.dark, 2.2),
        circle(21, 40, 2, AMBER),
        place(21, 25, head(eyes, drowsy, mirrored(stroke("M0 4.4Q1 7 3.4 5.8", MOONLIGHT, 0.55))), rotate=-7),
    )


@picture("cat-2.png", 79, 76)
def arching_cat():
    body = (
        "M20 42Q24 32 27 28L26 23 31 24 32 18 36 20 39 14 42 18 47 13 49 18 55 15 55 21 61 20 60 26Q68 34 67 48"
        "Q66 56 69 62L70 76H62Q61 73 64 72L62.6 63 59.6 59 59 76H51.4Q50.6 73 53.6 72L53 56Q52 42 45 41Q38 42 36 55"
        "L34 76H26Q25.6 73 28.6 72L28.6 60 22 76H13.6Q13.6 73 17 72L21 57Z"
    )
    tail = (
        "M61 36Q68 30 66 23L63 21 65.6 18 63 14 66.6 13 65.6 8 69 8.4 71 2"
        "L73.4 7.6 77 7 75.6 12 78.4 15 75.4 18 77 23 74 24Q75 36 65 43Z"
    )
    hiss = group(ellipse(0, 7.4, 3.6, 2.7, "#6b2345"), mirrored(path("M1.4 4.9 3 5.6 2.2 8Z", WHITE)))
    eyes = [night_eye(x, -1.8, 3.7, 4.1, 0.8) for x in (-5.4, 5.4)]
    return group(moonlit(tail), moonlit(body), place(19, 46, head(eyes, hiss), rotate=8))
