#pragma once

#include "core/date_stamp.h"

#include <algorithm>

namespace quobble {

/// What a countdown shows at `now` of a wait that began at `start`. The second under way counts as gone, so twelve
/// hours start at 11:59:59. It is zero once the wait is over, or when none began.
inline std::chrono::seconds timeLeft(std::chrono::seconds wait, std::optional<DateStamp> start,
                                     std::optional<DateStamp> now) {
    return start && now ? std::max(*start + wait - *now - 1s, 0s) : 0s;
}

} // namespace quobble
