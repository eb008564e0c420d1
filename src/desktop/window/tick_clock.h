#pragma once

#include "engine/time.h"

#include <algorithm>

namespace quobble {

/// Turns the real time between frames into whole ticks, and keeps what is left over.
class TickClock {
public:
    /// After a stall the game runs this many ticks and forgets the rest, rather than race to catch up.
    static constexpr Ticks mostAtOnce{4};

    Ticks advance(std::chrono::nanoseconds elapsed) {
        spare_ += elapsed;
        const auto due = std::chrono::floor<Ticks>(spare_);
        spare_ -= due;
        return std::min(due, mostAtOnce);
    }

    /// The share of the next tick that has passed.
    float blend() const { return std::chrono::duration<float, Ticks::period>(spare_).count(); }

private:
    std::common_type_t<Ticks, std::chrono::nanoseconds> spare_{};
};

} // namespace quobble
