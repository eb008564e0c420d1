#pragma once

#include "levels/common/level_object.h"

#include <vector>

namespace quobble {

struct Eye {
    /// Otherwise it stares until `blinkEyes` picks it.
    bool blinksAlways = true;
    /// While it rolls this fast, the level is not lost yet.
    std::optional<float> eyeWaitSpeed;
    /// Nor is the devil braked in that time.
    bool waitSparesDevil = false;
};

/// A heavy, blinking eye that rolls.
LevelObject eyeBall(float x, float y, const Eye& eye = {});

/// Holds a place in a draw with no eye in it.
inline constexpr int noEye = 0;

/// Every second, draws one of `lots` and has that eye blink once. A lot is a place in the level's list of objects.
void blinkEyes(Playfield& field, std::vector<int> lots);

} // namespace quobble
