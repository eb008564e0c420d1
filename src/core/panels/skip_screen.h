#pragma once

#include "core/game.h"
#include "core/panels/panel.h"

namespace quobble::anim {

/// Asks whether to spend the season's skip token, with Yes as a choice. The level adds No, at (290, -198).
Panel& skipScreen(Game& game, Group& sceneGroup, ClockTime levelStartTime);

} // namespace quobble::anim
