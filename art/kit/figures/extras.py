"""Bit players of the story and the panels: the captain, the sleeping watch and a gull."""

from ..brush import rimmed, shape, taper
from ..palette import BLUE, BRASS, CREAM, CREW, OUTLINE
from ..svg import circle, ellipse, group, linear, lit, path, place, rounded, stroke
from .crew import crew_ball
from .features import blush
from .shapes import ink, sphere


def captain(mood, **changes):
    brim = "M-17-7Q-13-11-10-17Q0-25 10-17Q13-11 17-7Q14-4 10-6.5Q0-10.5-10-6.5Q-14-4-17-7z"
    braid = stroke("M-15.5-7Q-12-11-9.2-16Q0-23 9.2-16Q12-11 15.5-7", BRASS.base, 1)
    feather = "M4-18Q3-28 12-28Q19-28 19-21Q17-23 16-22.6L16.4-20.6Q14.6-21.6 13.4-21l.2 2Q10-19 9-15z"
    plume = shape(feather, linear("#fff", "#fff", BLUE.light), stroke("M6-17Q7-27 16-25", BLUE.base, 0.5), width=0.7)
    hat = plume, shape(brim, linear(BLUE.dark, BLUE.deep, end=(0.6, 1)), braid, width=0.9)
    badge = circle(0, -14, 2.5, rounded(BRASS), **ink(0.5))
    return crew_ball(mood, dress=None, **changes) + place(0, 0.6, hat, badge, rotate=-5)


def sleeper():
    lids = stroke("M-6.2-1.5q2.6 3 5.2 0M1.2-1.5q2.6 3 5.2 0", OUTLINE, 1)
    face = sphere(12.5, CREW, blush(7.6, 3.2, 2.2)), lids, ellipse(0.5, 5.5, 1.8, 2.2, "#4a1016", **ink(0.6))
    cap = "M-12-4Q-2-10 11.5-5Q9-17-4-16Q-15-15-18-3l3-1q1-3 3-4z"
    stripes = stroke("M-13-18l5 14M-6-19l3 14M1-19l2 14M8-18l1 14", CREAM, 2.2)
    return group(face, shape(cap, lit(BLUE), stripes, width=0.8), circle(-17, -2, 2.6, CREAM, **ink(0.7)))


def gull(x, y, size, flap=0):
    def wing(side):
        tip = (side * 13, -3 + flap)
        return taper([(0, 0), (side * 5, -8 + flap * 0.5), tip], "#fff", 2.6, belly=1.6)

    body = ellipse(0.5, 0.6, 3, 1.8, "#fff") + path("M3 0l3 1-3 .8z", "#f7902a")
    return place(x, y, rimmed(BLUE.dark, 0, -0.7, wing(-1), wing(1), body, opacity=0.45), scale=size, rotate=-8)
