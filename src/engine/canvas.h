#pragma once

#include "engine/geometry.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace quobble {

struct Colour {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;

    constexpr auto operator<=>(const Colour&) const = default;
};

struct Font {
    /// The name by which the device knows it, such as "Helvetica" or "Arial-BoldMT".
    std::string_view name;
    float size = 0;
};

/// Where a thing is drawn: a rectangle of `size`, centred on the origin and carried into the frame by `toFrame`.
struct Placement {
    Transform toFrame;
    Size size;
    float alpha = 1;
};

/// What the host draws the scene graph with, back to front.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void drawPicture(const std::string& picture, const Placement& placement) = 0;
    virtual void drawText(const std::string& text, const Font& font, Colour colour, const Placement& placement) = 0;
    virtual void fillRectangle(Colour colour, const Placement& placement) = 0;
    virtual void fillEllipse(Colour colour, const Placement& placement) = 0;
};

} // namespace quobble
