#pragma once

#include "levels/common/level_object.h"

namespace quobble {

/// A fixed, narrow wall that flings a ball away level, at `reboundFactor` times the sideways speed of its bounce.
LevelObject bouncyWall(float x, float y, float reboundFactor);

} // namespace quobble
