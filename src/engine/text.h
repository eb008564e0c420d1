#pragma once

#include "engine/node.h"

#include <optional>

namespace quobble {

/// Draws a text with a thin edge of `outline` round it, for a text that stands over a picture.
void drawOutlinedText(Canvas& canvas, const std::string& text, const Font& font, Colour colour, Colour outline,
                      const Placement& placement);

/// One line of text, white unless coloured.
class Text : public Node {
public:
    Text(Scene& scene, std::string text, Font font, Vec2 position);

    Colour colour;
    /// A thin edge, for a text that may come to stand over anything.
    std::optional<Colour> outline;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    Size size() const override;

private:
    void paint(Canvas& canvas, const Placement& placement, float blend) const override;

    std::string text_;
    Font font_;
    /// Measured when first needed: a game without a window seldom needs it at all.
    mutable std::optional<Size> extent_;
};

} // namespace quobble
