#pragma once

#include "core/game.h"
#include "core/panels/panel.h"

namespace quobble::anim {

/// The pause panel, with Quit and Options as choices. The level adds Resume, at (240, -198).
Panel& pauseScreen(Game& game, Group& sceneGroup, ClockTime levelStartTime);

} // namespace quobble::anim
