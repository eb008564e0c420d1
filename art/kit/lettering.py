"""The two faces: Leckerli One for titles and buttons, bold Dosis for sentences and digits. `y` is the baseline."""

from xml.sax.saxutils import escape

from .palette import CREAM, OUTLINE
from .svg import element

DISPLAY = {"font_family": "Leckerli One"}
PLAIN = {"font_family": "Dosis", "font_weight": "bold"}


def _lettering(face, words, x, y, size, fill=CREAM, outline=OUTLINE, edge=None, anchor="middle", **attributes):
    def layer(**paint):
        return element("text", escape(words), x=x, y=y, font_size=size, text_anchor=anchor, **face, **paint, **attributes)

    if not outline:
        return layer(fill=fill)
    # The outline is a layer of its own, so that one letter's edge never cuts into its neighbour.
    return layer(fill=outline, stroke=outline, stroke_width=edge or size * 0.18, stroke_linejoin="round") + layer(fill=fill)


def title(words, x, y, size, **style):
    return _lettering(DISPLAY, words, x, y, size, **style)


def sentence(words, x, y, size, **style):
    return _lettering(PLAIN, words, x, y, size, **style)
