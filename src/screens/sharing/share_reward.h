#pragma once

#include "core/game.h"

namespace quobble {

/// The item file's counter of one kind of share.
using ShareCounter = int Items::*;

/// Counts one share. The third kind done in a period earns power-ups, and from then on each share starts the wait.
void shareReward(Game& game, ShareCounter counter);

} // namespace quobble
