#pragma once

#include "levels/common/level_object.h"

namespace quobble {

/// A bar that spins freely about its centre. Its pin is held by a hidden, solid block, which need not lie behind it.
LevelObject rotatingBar(float x, float y, Vec2 pivotBlock);

} // namespace quobble
