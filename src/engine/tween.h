#pragma once

#include "engine/geometry.h"
#include "engine/timers.h"

#include <optional>

namespace quobble {

/// A linear change of some of a node's properties, from whatever they are when the delay is over.
struct Tween {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<Scale> scale;
    std::optional<float> rotation;
    std::optional<float> alpha;
    Duration time = 500ms;
    Duration delay{};
    /// Without a delay, runs as soon as the current event is done.
    Action onStart;
    Action onComplete;
};

} // namespace quobble
