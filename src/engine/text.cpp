/*
 * Draws a line of text, plain or edged, and remembers its measured size until the text changes.
 */
#include "engine/text.h"

#include "engine/scene.h"
#include "engine/stage.h"

namespace quobble {

Text::Text(Scene& scene, std::string text, Font font, Vec2 position)
    : Node(scene, {}, position), text_(std::move(text)), font_(font) {}

void Text::setText(std::string text) {
    text_ = std::move(text);
    // The size is only forgotten here; the next call of `size` measures anew.
    extent_.reset();
}

Size Text::size() const {
    if (!extent_)
        extent_ = scene().stage().platform().fonts.measure(text_, font_);
    return *extent_;
}

void drawOutlinedText(Canvas& canvas, const std::string& text, const Font& font, Colour colour, Colour outline,
                      const Placement& placement) {
    constexpr float width = 1;
    // Eight copies in the outline colour, 45 degrees apart, make the edge. The text itself comes
    // last, to lie on top of them.
    for (int degrees = 0; degrees < 360; degrees += 45) {
        Placement shifted = placement;
        // The offset goes through the placement's own transform, so the edge turns and scales with
        // the text.
        shifted.toFrame.origin = placement.toFrame(direction(static_cast<float>(degrees)) * width);
        canvas.drawText(text, font, outline, shifted);
    }
    canvas.drawText(text, font, colour, placement);
}

void Text::paint(Canvas& canvas, const Placement& placement, float /*blend*/) const {
    if (outline)
        drawOutlinedText(canvas, text_, font_, colour, *outline, placement);
    else
        canvas.drawText(text_, font_, colour, placement);
}

} // namespace quobble
