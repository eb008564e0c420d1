#pragma once

#include "support/game_test.h"

namespace quobble {

class ScreenTest : public GameTest {
protected:
    Items items() const { return game().saves.items().read(); }
    void changeItems(const std::function<void(Items&)>& change) { game().saves.items().update(change); }
    /// Heavy balls, bouncy balls and tiny bombs.
    std::array<int, 3> stock() const { return {items().metalBall, items().bouncyBall, items().tinyBomb}; }

    /// The pictures that show with their centres in an area, back to front.
    std::vector<std::string> picturesWithin(Size area, Vec2 centre) const {
        std::vector<std::string> found;
        for (const Node* node : nodes()) {
            if (pictureOf(*node) && isVisible(*node) && node->placement().alpha > 0 &&
                Transform{.origin = centre}.covers(area, centreOf(*node)))
                found.push_back(*pictureOf(*node));
        }
        return found;
    }
};

} // namespace quobble
