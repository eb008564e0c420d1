"""A landscape painter's tools: free curves, light, and the haze that pushes things into the distance."""

import math
from random import Random

from .figures.shapes import polar, within
from .palette import OUTLINE, OUTLINE_WIDTH
from .svg import circle, define, element, ellipse, group, path, place, polygon, radial, rect, stroke

WIDTH, HEIGHT = 480, 320
GROUND = 288


def curve(points):
    """A smooth line through the points, as path data."""
    padded = [points[0], *points, points[-1]]
    data = f"M{points[0][0]:.1f} {points[0][1]:.1f}"
    for before, (x0, y0), (x1, y1), after in zip(padded, padded[1:], padded[2:], padded[3:]):
        data += (
            f"C{x0 + (x1 - before[0]) / 6:.1f} {y0 + (y1 - before[1]) / 6:.1f} "
            f"{x1 - (after[0] - x0) / 6:.1f} {y1 - (after[1] - y0) / 6:.1f} {x1:.1f} {y1:.1f}"
        )
    return data


def strip(upper, lower):
    """The strip between two smooth lines that run the same way."""
    return curve(upper) + "L" + curve(lower[::-1])[1:] + "z"


def land(skyline, bottom=HEIGHT):
    """Everything beneath a smooth line."""
    return curve(skyline) + f"V{bottom}H{skyline[0][0]}z"


def bezier(controls, share):
    """The point that lies `share` of the way along a Bezier curve of any degree."""
    while len(controls) > 1:
        controls = [
            (x0 + (x1 - x0) * share, y0 + (y1 - y0) * share) for (x0, y0), (x1, y1) in zip(controls, controls[1:])
        ]
    return controls[0]


def taper(controls, fill, root, tip=0.0, belly=0.0, **attributes):
    """A brush stroke along a Bezier curve, `root` wide at its start, `tip` at its end and `belly` wider midway."""
    left, right, steps = [], [], 24
    for step in range(steps + 1):
        share = step / steps
        (x, y), (ahead_x, ahead_y) = bezier(controls, share), bezier(controls, share + 0.001)
        half = (root + (tip - root) * share + belly * math.sin(math.pi * share)) / 2
        dx, dy = polar(half, math.degrees(math.atan2(ahead_y - y, ahead_x - x)) + 90)
        left.append((x + dx, y + dy))
        right.append((x - dx, y - dy))
    return polygon(left + right[::-1], fill, **attributes)


def shape(outline, fill, *inside, edge=OUTLINE, width=OUTLINE_WIDTH):
    """A filled path with details that are cut off at its edge."""
    details = within(outline, inside) if inside else None
    return group(path(outline, fill), details, stroke(outline, edge, width) if edge else None)


def crested(outline, fill, *crests):
    """A filled path with bands of (colour, depth) along its upper edge, the outermost first."""
    depths = [0, *(depth for _, depth in crests)]
    fills = [*(colour for colour, _ in crests), fill]
    return within(outline, (place(depth * 0.4, depth, path(outline, paint)) for depth, paint in zip(depths, fills)))


def scatter(seed, count, x, y, width, height):
    """Points in a rectangle, each with a number from 0 to 1 for its size."""
    random = Random(seed)
    return [(x + random.random() * width, y + random.random() * height, random.random()) for _ in range(count)]


def glow(x, y, radius, colour, opacity, squash=1):
    fade = radial((0, colour, opacity), (0.35, colour, opacity * 0.55), (0.7, colour, opacity * 0.14), (1, colour, 0))
    return ellipse(x, y, radius, radius * squash, fade)


def vignette(colour, opacity, width=WIDTH, height=HEIGHT, centre=(0.5, 0.5)):
    return rect(0, 0, width, height, radial((0.45, colour, 0), (1, colour, opacity), centre=centre, radius=0.75))


def sunburst(x, y, reach, colour, opacity, count=14):
    fade = radial((0, colour, opacity), (1, colour, 0), centre=(0, 0), radius=reach, gradientUnits="userSpaceOnUse")
    step = 360 / count
    rays = (polygon([(0, 0), polar(reach, i * step), polar(reach, (i + 0.5) * step)], fade) for i in range(count))
    return place(x, y, rays)


def specks(seed, count, area, colour, largest, opacity):
    """Stars, snow or dust: many small and faint, a few large and bright."""
    return group(
        circle(x, y, largest * (0.3 + 0.7 * size**3), colour, opacity=opacity * (0.4 + 0.6 * size))
        for x, y, size in scatter(seed, count, *area)
    )


def _filter(*steps):
    region = {"x": "-25%", "y": "-25%", "width": "150%", "height": "150%"}
    return define("filter", steps, color_interpolation_filters="sRGB", **region)


def _coat(colour, opacity, mask, result):
    flood = element("feFlood", flood_color=colour, flood_opacity=opacity)
    return flood + element("feComposite", in2=mask, operator="in", result=result)


def _merge(*layers):
    return element("feMerge", (element("feMergeNode", **{"in": layer}) for layer in layers))


def _shifted(dx, dy, softness, result):
    offset = element("feOffset", dx=dx, dy=dy, result=result, **{"in": "SourceAlpha"})
    return offset + (element("feGaussianBlur", stdDeviation=softness, result=result) if softness else "")


def hazed(colour, share, *children):
    """The children seen through air of the given colour: 0 leaves them be, 1 leaves a silhouette."""
    flood = element("feFlood", flood_color=colour, flood_opacity=share)
    return group(children, filter=_filter(flood, element("feComposite", in2="SourceGraphic", operator="atop")))


def rimmed(colour, dx, dy, *children, opacity=1.0, softness=0.0):
    """Colours the edge that faces (-dx, -dy): a rim of light for positive offsets, a shaded side for negative."""
    return group(
        children,
        filter=_filter(
            _shifted(dx, dy, softness, "shifted"),
            element("feFlood", flood_color=colour, flood_opacity=opacity),
            element("feComposite", in2="shifted", operator="out"),
            element("feComposite", in2="SourceGraphic", operator="atop"),
        ),
    )


def shadowed(dx, dy, softness, opacity, *children, colour="#08101a"):
    """The children and the shadow that they cast on what lies behind them."""
    steps = _shifted(dx, dy, softness, "shifted"), _coat(colour, opacity, "shifted", "shadow")
    return group(children, filter=_filter(steps, _merge("shadow", "SourceGraphic")))
