#pragma once

#include "core/game.h"
#include "core/panels/panel.h"

namespace quobble::anim {

/// The two switches, the statistics and the reset of all progress. In play, Back slides it away and runs `onBack`;
/// otherwise it opens the menu.
Group& optionScreen(Game& game, Group& sceneGroup, Action onBack = {});
/// Tells the player which files a reset of all progress left, in an alert.
void resetIncompleteAlert(Game& game, const std::vector<std::filesystem::path>& left);

} // namespace quobble::anim
