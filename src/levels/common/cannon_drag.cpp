/*
 * Turns the raw touches on a cannon's group into the three callbacks of a `CannonDrag`, of which
 * `onEnd` may be left empty.
 */
#include "levels/common/cannon_drag.h"

namespace quobble {
namespace {

// With the default reach, 147 passes but 146 and 268 give nothing.
std::optional<float> withinReach(const CannonDrag& drag, float y) {
    return drag.top < y && y < drag.bottom ? std::optional(y) : std::nullopt;
}

} // namespace

void listenForDrags(Node& cannonGroup, CannonDrag drag) {
    cannonGroup.onTouch([&cannonGroup, drag = std::move(drag)](const Touch& touch) {
        if (touch.phase == TouchPhase::Began) {
            // A refused press takes no focus, though it is still answered with true.
            if (drag.mayStart())
                cannonGroup.takeFocus();
        } else if (!touch.held) {
            return false; // A finger that came from elsewhere is only passing.
        } else if (touch.phase == TouchPhase::Moved) {
            drag.onMove(withinReach(drag, touch.position.y));
        } else if (drag.onEnd) {
            drag.onEnd(touch.phase == TouchPhase::Ended);
        }
        return true;
    });
}

} // namespace quobble
