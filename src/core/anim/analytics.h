#pragma once

#include "core/game.h"

namespace quobble::anim {

/// Logs an event with the analytics service. Offline, it is dropped.
void flurry_function(Game& game, const std::string& event);

// A press of a classic level's retry button sends one of these two.
/// `levelFailCount` is the profile's, with this press counted.
void levelFailFlurry(Game& game, int levelFailCount);
void levelRetryFlurry(Game& game);

/// Asks the player to rate the game, if the item file says to.
void rateUs(Game& game, std::string title, std::string message);

} // namespace quobble::anim
