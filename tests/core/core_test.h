#pragma once

#include "support/game_test.h"

#include <nlohmann/json_fwd.hpp>

#include <thread>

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
};

/// Another program that writes to the table, and keeps others from writing until it lets go.
class BusyTable {
public:
    explicit BusyTable(const std::filesystem::path& file);
    BusyTable(const BusyTable&) = delete;
    BusyTable& operator=(const BusyTable&) = delete;
    ~BusyTable();

    /// In real time, while the game may be waiting for it.
    void letGoAfter(Duration time);

private:
    std::unique_ptr<SQLite::Database> db_;
    std::thread letGo_;
};

/// Another program that keeps every other from the table, even from reading it, for as long as it lives.
class LockedTable {
public:
    explicit LockedTable(const std::filesystem::path& file);
    LockedTable(const LockedTable&) = delete;
    LockedTable& operator=(const LockedTable&) = delete;
    ~LockedTable();

private:
    std::unique_ptr<SQLite::Database> db_;
};

/// What `action` writes to stderr.
std::string problemsOf(const Action& action);

} // namespace quobble
