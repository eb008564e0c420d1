#pragma once

#include "levels/common/level_object.h"

namespace quobble {

struct BellRope {
    /// The rope hangs 5 px to the right of this.
    float anchorX = 0;
    int linkCount = 0;
    float cupY = 0;
    float cupDensity = 1;
    float anchorBounce = 0;
    /// Otherwise it can still be rung behind the result screen.
    bool silentAfterWin = false;
};

/// A rope from the top of the frame, with a bell that rings when it is struck.
LevelObject bellRope(const BellRope& rope);

} // namespace quobble
