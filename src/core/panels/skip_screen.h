#pragma once

#include "core/game.h"
#include "core/panels/panel.h"

namespace quobble::anim {

/// Asks whether to spend the season's skip token, with Yes as a choice. The level adds No, at (290, -198).
/// `onSkipped` runs when Yes has spent a token; the next level is then on its way.
Panel& skipScreen(Game& game, Group& sceneGroup, ClockTime levelStartTime, Action onSkipped = {});

} // namespace quobble::anim
