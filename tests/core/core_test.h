#pragma once

#include "support/game_test.h"

#include <nlohmann/json_fwd.hpp>

namespace quobble {

class CoreTest : public GameTest {
protected:
    /// Launches the game, or restarts it, and waits for the menu.
    void launchToMenu();
    /// Stands in for a level that has just started: an empty scene to build panels and sprites in.
    Group& enterEmptyLevel(GameMode mode, int level);

    nlohmann::json savedJson(const std::string& file);
    /// Runs SQL on the progress database, through a connection of its own. Returns the first value it yields, or 0.
    int sql(const std::string& statement);
    /// Gives the classic levels `stars` stars in all, three each from level 1 on.
    void giveStars(int stars);
};

/// What `action` writes to stderr.
std::string problemsOf(const Action& action);

} // namespace quobble
