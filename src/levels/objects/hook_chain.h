#pragma once

#include "levels/common/level_object.h"

namespace quobble {

struct Chain {
    /// The first link hangs one link's pitch below this height.
    float linkBase = 0;
    int linkCount = 0;
    /// This many of them, at the bottom, can be neither seen nor hit, and only weigh the chain down.
    int hiddenLinks = 0;
};

/// A fixed hook, by its centre, and the chain that swings from it.
LevelObject hookChain(float x, float y, const Chain& chain);

} // namespace quobble
