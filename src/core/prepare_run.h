#pragma once

#include "core/game.h"

namespace quobble {

/// What every menu does before it shows: it readies the network state, the progress table, the physics and the music.
/// The first of a run, or since a reset of all progress, also readies the sounds, the save files and the run's flags.
void prepareRun(Game& game);

} // namespace quobble
