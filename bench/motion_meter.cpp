/*
 * Turns each frame's drawing calls into marks with four corners in window pixels, and at the
 * frame's end compares them with the last frame that needed a paint.
 */
#include "motion_meter.h"

#include <algorithm>
#include <utility>

namespace quobble {

void MotionMeter::note(const std::string& what, const Placement& placement) {
    const Transform toScreen = toScreen_ * placement.toFrame;
    const Vec2 half{placement.size.width / 2, placement.size.height / 2};
    marks_.push_back({what,
                      {toScreen({-half.x, -half.y}), toScreen({half.x, -half.y}), toScreen({-half.x, half.y}),
                       toScreen({half.x, half.y})},
                      placement.alpha});
}

// Marks are paired by their place in the drawing order, so the same things drawn in another order
// count as a change.
int MotionMeter::finishFrame(int refreshes) {
    const std::vector<Mark> now = std::exchange(marks_, {});
    float farthest = 0;
    bool changed = now.size() != shown_.size();
    for (std::size_t index = 0; !changed && index < now.size(); ++index) {
        changed = now[index].what != shown_[index].what || now[index].alpha != shown_[index].alpha;
        for (std::size_t corner = 0; corner < now[index].corners.size(); ++corner)
            farthest = std::max(farthest, length(now[index].corners[corner] - shown_[index].corners[corner]));
    }
    // Fractions are cut off: over 3 refreshes, 2.7 pixels need 2 paints, and 0.9 need none unless
    // something changed.
    const int paints =
        std::min(refreshes, changed ? std::max(1, static_cast<int>(farthest)) : static_cast<int>(farthest));
    // Kept until a paint is due, so that slow motion adds up: at 0.4 pixels a frame, the third
    // frame needs one.
    if (paints > 0)
        shown_ = now;
    return paints;
}

} // namespace quobble
