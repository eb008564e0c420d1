#pragma once

#include "core/scene_list.h"

namespace quobble {

/// Adds the earlier versions of a few levels, each under its level's scene name followed by "-old". Nothing in play
/// opens them. Each counts as the level that replaced it, and a retry opens that one.
void addSupersededScenes(SceneList& scenes);

} // namespace quobble
