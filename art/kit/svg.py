"""SVG elements as strings, in content pixels.

A keyword becomes an attribute (`stroke_width` is stroke-width). Gradients, clips and filters are asked for where they
are used: each returns its `url(#...)`, and `document` writes out the definitions that a picture refers to.
"""

import hashlib
import re

from .palette import OUTLINE, OUTLINE_WIDTH

INK = {"stroke": OUTLINE, "stroke_width": OUTLINE_WIDTH, "stroke_linejoin": "round", "stroke_linecap": "round"}

_definitions = {}


def element(tag, *children, **attributes):
    def value(v):
        return f"{v:.5g}" if isinstance(v, float) else v

    pairs = "".join(f' {k.replace("_", "-")}="{value(v)}"' for k, v in attributes.items() if v is not None)
    return f"<{tag}{pairs}>{_join(children)}</{tag}>"


def _join(children):
    """Children may be strings, None, or any nesting of iterables of them."""
    return "".join(c if isinstance(c, str) else _join(c) for c in children if c)


def group(*children, **attributes):
    return element("g", *children, **attributes)


def place(x, y, *children, scale=1, rotate=0, **attributes):
    """Moves the children's origin to (x, y). `scale` is one factor or a pair."""
    sx, sy = scale if isinstance(scale, tuple) else (scale, scale)
    return group(*children, transform=f"translate({x:.5g} {y:.5g}) rotate({rotate:.5g}) scale({sx:.5g} {sy:.5g})", **attributes)


def rect(x, y, width, height, fill="none", **attributes):
    return element("rect", x=x, y=y, width=width, height=height, fill=fill, **attributes)


def circle(x, y, radius, fill="none", **attributes):
    return element("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)


def ellipse(x, y, rx, ry, fill="none", **attributes):
    return element("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **attributes)


def path(d, fill="none", **attributes):
    return element("path", d=d, fill=fill, **attributes)


def stroke(d, colour, width, **attributes):
    return path(d, **{**INK, "stroke": colour, "stroke_width": width, **attributes})


def polygon(points, fill="none", **attributes):
    return element("polygon", points=" ".join(f"{x:.5g},{y:.5g}" for x, y in points), fill=fill, **attributes)


def define(tag, *children, **attributes):
    """Enters a definition and returns its `url(#...)`. Equal definitions share an id."""
    body = _join(children)
    name = "d" + hashlib.sha1(element(tag, body, **attributes).encode()).hexdigest()[:10]
    _definitions[name] = element(tag, body, id=name, **attributes)
    return f"url(#{name})"


def _stops(stops):
    """A stop is a colour (spread evenly), (offset, colour) or (offset, colour, opacity)."""
    for index, stop in enumerate(stops):
        offset, colour, *opacity = (index / (len(stops) - 1), stop) if isinstance(stop, str) else stop
        yield element("stop", offset=offset, stop_color=colour, stop_opacity=opacity[0] if opacity else None)


def linear(*stops, start=(0, 0), end=(0, 1), **attributes):
    return define("linearGradient", _stops(stops), x1=start[0], y1=start[1], x2=end[0], y2=end[1], **attributes)


def radial(*stops, centre=(0.5, 0.5), radius=0.5, **attributes):
    return define("radialGradient", _stops(stops), cx=centre[0], cy=centre[1], r=radius, **attributes)


def lit(ramp):
    """A flat face under the one light."""
    return linear(ramp.light, ramp.base, ramp.dark, end=(0.6, 1))


def rounded(ramp):
    """A ball under the one light."""
    return radial((0, ramp.light), (0.45, ramp.base), (1, ramp.dark), centre=(0.36, 0.3), radius=0.78)


def clip(*shapes):
    return define("clipPath", *shapes)


def blur(amount):
    effect = element("feGaussianBlur", stdDeviation=amount)
    return define("filter", effect, x="-50%", y="-50%", width="200%", height="200%")


def document(width, height, *children):
    body = _join(children)
    used, pending = {}, [body]
    while pending:
        for name in re.findall(r"url\(#(d[0-9a-f]{10})\)", pending.pop()):
            if name not in used:
                used[name] = _definitions[name]
                pending.append(used[name])
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
        f"<defs>{_join(used.values())}</defs>{body}</svg>"
    )
