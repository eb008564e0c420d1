#pragma once

#include "engine/geometry.h"

#include <functional>

namespace quobble {

enum class TouchPhase {
    Began,
    Moved,
    Ended,
    /// The focus was taken from its holder, which hears no more of this touch.
    Cancelled,
};

struct Touch {
    TouchPhase phase;
    /// Where the finger is and where it came down, in the frame.
    Vec2 position;
    Vec2 start;
    /// It comes to the holder of the focus, and not to a node that the finger happens to be over.
    bool held = false;
};

/// Listeners return true to consume the event, which keeps it from enclosing groups and from the nodes behind.
using TouchListener = std::function<bool(const Touch&)>;
using TapListener = std::function<bool(Vec2 position)>;

} // namespace quobble
