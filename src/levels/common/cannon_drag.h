#pragma once

#include "engine/node.h"

#include <optional>

namespace quobble {

/// What a level does about a finger on its cannon.
struct CannonDrag {
    /// Asked when the finger comes down.
    std::function<bool()> mayStart;
    /// Gets the finger's height, or nothing while it is above or below the cannon's reach.
    std::function<void(std::optional<float> y)> onMove;
    /// `letGo` is false when the drag was cut short.
    std::function<void(bool letGo)> onEnd;
    /// The cannon's reach lies strictly between these heights.
    float top = 146;
    float bottom = 268;
};

/// Makes `cannonGroup` take the touches that begin on it and report them as drags.
void listenForDrags(Node& cannonGroup, CannonDrag drag);

} // namespace quobble
