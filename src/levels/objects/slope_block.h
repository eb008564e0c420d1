#pragma once

#include "levels/common/level_object.h"

namespace quobble {

/// A fixed ramp that rises from the left to a flat top.
LevelObject slopeBlock(float x, float y);

} // namespace quobble
