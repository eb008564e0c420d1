#pragma once

#include "core/game.h"

// What the panels share when the player leaves a level unfinished.
namespace quobble::anim {

/// Adds the attempt's time up to now to the level's.
void abandonAttempt(Game& game, ClockTime levelStartTime, std::chrono::seconds paused = {});

int skipTokens(const Game& game);
/// Spends a skip token on the current level, and opens the next one after a moment.
void skipLevel(Game& game, Scene& level);

} // namespace quobble::anim
