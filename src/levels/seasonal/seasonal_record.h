#pragma once

#include "levels/common/level_record.h"

namespace quobble {

/// What haunts a Halloween level besides the spider, which every one has.
struct Haunting {
    /// They fly in a row from the left.
    int bats = 2;
    float batY = 18;
    /// With a ghost, it and the spider sway slowly together. Without one, the spider twitches.
    bool ghost = false;
    bool leftCat = false;
    bool rightCat = false;
    float rightCatX = 424;
};

/// How a seasonal level can depart from the usual.
struct SeasonalVariations {
    /// Boxes keep their full size, and so don't settle by that last fraction of a pixel.
    bool fullRectangles = false;
    Haunting haunting;
    /// See `blinkEyes`.
    std::vector<int> blinkLots;
    /// The top edge of the number on the skip button.
    float skipCountY = 8;
    Vec2 retryButton{360, 17};
    Vec2 pauseButton{395, 17};
};

using SeasonalRecord = LevelRecord<SeasonalVariations>;

} // namespace quobble
