#pragma once

#include "core/game.h"

namespace quobble::anim {

/// Asks whether the device is online, and keeps the answer in the game's `internet`.
void checkInternet(Game& game);
/// Tells the player that what they asked for needs the network.
void connectionErrorAlert(Game& game);

} // namespace quobble::anim
