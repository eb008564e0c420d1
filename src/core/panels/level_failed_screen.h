#pragma once

#include "core/game.h"
#include "core/panels/panel.h"

namespace quobble {

struct Failure {
    ClockTime levelStartTime;
    std::chrono::seconds pausedSeconds{};
    /// The level has been completed before, so the player may go on to the next.
    bool canSkipAhead = false;
};

namespace anim {

/// Names each picture that the failure of the level being played may show, so that the host can have them ready.
void announceLevelFailedPictures(Game& game);

/// Offers Retry, Menu, the daily prize, and Next or Skip where they apply. Its buttons record the attempt's time.
Group& levelFailed(Game& game, Group& sceneGroup, const Failure& failure);

} // namespace anim
} // namespace quobble
