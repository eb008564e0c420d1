#pragma once

#include "core/scene_list.h"

namespace quobble {

/// The six scenes that stand between the screens and decide where play goes next.
void addLoadingScenes(SceneList& scenes);
SceneEntry menuScene();
SceneEntry optionsScene();
/// Reminds a player who keeps failing of the special balls.
SceneEntry hintPopUp();

} // namespace quobble
