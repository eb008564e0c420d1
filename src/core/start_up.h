#pragma once

#include "core/game.h"

namespace quobble {

/// What the first loading scene shows, which a host can get ready while it opens its window.
inline constexpr std::string_view firstPicture = "loading.png";

/// Runs once a launch: removes the drafts of writes that were cut short, unless another game may be writing them,
/// finishes a reset of all progress that was, takes up the results that wait for the table, listens to the app's life
/// cycle and the back key, and opens the first loading scene. At the quit it writes again what failed to be written,
/// and leaves in `Game::lostAtQuit` what is still not kept.
void startUp(Game& game);

} // namespace quobble
