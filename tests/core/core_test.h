#pragma once

#include "core/results/progress_reset.h"
#include "support/game_test.h"
#include "support/other_program.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>

namespace SQLite {
class Database;
}

namespace quobble {

class CoreTest : public GameTest {
protected:
    using GameTest::GameTest;

    /// Launches the game, or restarts it, and waits for the menu.
    void launchToMenu();
    /// Stands in for a level that has just started: an empty scene to build panels and sprites in.
    Group& enterEmptyLevel(GameMode mode, int level);

    nlohmann::json savedJson(const std::string& file);
    /// Runs SQL on the progress database, through a connection of its own. Returns the first value it yields, or 0.
    int sql(const std::string& statement);

    /// A start and a completion of a classic level, as a level that is won records them.
    void win(int levelNo, int score, int stars, std::chrono::seconds time);
    /// "starts, score, stars, time, best time" of a classic level, as the screens count it.
    std::string shownRow(int levelNo);
    /// The same, as the table in the file of the saves' folder holds it, or "no row".
    std::string storedRow(int levelNo, const std::string& file = "data.db");
};

/// A reset of all progress, as the options screen asks for it, once the writer has carried it out and the loop has
/// heard.
ResetOutcome resetAndSettle(const SaveFiles& saves, ProgressDatabase& progress, SaveWriter& writer);

/// What `action` writes to stderr.
std::string problemsOf(const Action& action);

/// A connection of the test's own, in the game's process, to a table in the log's mode at `file`, made where there is
/// none, in the middle of a read.
std::unique_ptr<SQLite::Database> readUnderWayInTheLogsMode(const std::filesystem::path& file);

} // namespace quobble
