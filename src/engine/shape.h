#pragma once

#include "engine/node.h"

namespace quobble {

/// A rectangle or a circle in one colour. Touches and bodies take a circle for the square around it.
class Shape : public Node {
public:
    enum class Outline { Rectangle, Circle };

    Shape(Scene& scene, Outline outline, Size size, Vec2 position) : Node(scene, size, position), outline_(outline) {}

    Colour colour;

private:
    void paint(Canvas& canvas, const Placement& placement, float /*blend*/) const override {
        if (outline_ == Outline::Circle)
            canvas.fillEllipse(colour, placement);
        else
            canvas.fillRectangle(colour, placement);
    }

    Outline outline_;
};

} // namespace quobble
