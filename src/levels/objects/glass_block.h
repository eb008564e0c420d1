#pragma once

#include "levels/common/level_object.h"

namespace quobble {

/// A small loose pane that shatters when anything hits it harder than `glassBreakThreshold`. Without a threshold it
/// stands any knock but a ball's, and breaks at the slightest touch of that.
LevelObject glassBlock(float x, float y, std::optional<float> glassBreakThreshold = {});

} // namespace quobble
