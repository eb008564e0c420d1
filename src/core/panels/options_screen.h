#pragma once

#include "core/game.h"
#include "core/panels/panel.h"

namespace quobble::anim {

/// The two switches, the statistics and the reset of all progress. In play, Back slides it away and shows `covered`
/// again; otherwise it opens the menu.
Group& optionScreen(Game& game, Group& sceneGroup, Group& covered);

} // namespace quobble::anim
