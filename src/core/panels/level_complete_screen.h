#pragma once

#include "core/anim/scoring.h"
#include "core/panels/panel.h"

namespace quobble::anim {

/// The result of a completion that has been recorded; after a mode's last level, the mode-complete screen. The stars
/// start to appear 3 s after this call, and the buttons come alive with the last.
/// Names each picture that the result of the level being played may show, so that the host can have them ready.
void announceLevelCompletePictures(Game& game);

Group& levelCompleteScreen(Game& game, Group& sceneGroup, ScoreResult scoreResult, std::chrono::seconds attemptSeconds,
                           int ballsLeft);

} // namespace quobble::anim
