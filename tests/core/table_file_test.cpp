#include "core/results/level_table.h"
#include "core/results/table_file.h"
#include "core/results/table_rows.h"
#include "desktop/documents.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <string>

namespace quobble {
namespace {

namespace fs = std::filesystem;

/// Another program's file, which the check of the table's shape would refuse, made with SQLite itself.
fs::path tableWith(const fs::path& folder, const std::string& statements) {
    fs::path file = folder / "data.db";
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(statements);
    return file;
}

// Where a statement of the game's meets another program's trigger or view, as where the check of the table's shape
// comes too late or is missed, none of that program's SQL runs in the game's connection: the statement fails whole.
TEST(GameConnectionTest, RunsNoTriggerOrViewOfAnotherProgram) {
    {
        const TemporaryDirectory folder;
        const fs::path file = tableWith(
            folder.path(), createLevelTable() + "; CREATE TABLE notes (note); CREATE TRIGGER noted AFTER "
                                                "UPDATE ON levelInfo BEGIN INSERT INTO notes VALUES ('ran'); "
                                                "END; INSERT INTO levelInfo (levelNo, GameMode) VALUES (5, 1)");
        const auto db = openTable(file, 0);
        EXPECT_THROW(writeRow(*db, {GameMode::Classic, 5}, LevelInfo{.levelScore = 1234}), SQLite::Exception);
        EXPECT_EQ(db->execAndGet("SELECT count(*) FROM notes").getInt(), 0);
        EXPECT_EQ(db->execAndGet("SELECT levelScore FROM levelInfo").getInt(), 0);
    }
    {
        const TemporaryDirectory folder;
        const fs::path file = tableWith(
            folder.path(), "CREATE TABLE results (id INTEGER PRIMARY KEY, levelNo INTEGER, totalRetry INTEGER, "
                           "levelScore INTEGER, levelTime INTEGER, levelBestTime INTEGER, totalStar smallint, GameMode "
                           "INTEGER); INSERT INTO results (levelNo, GameMode, levelScore) VALUES (5, 1, 9000000); "
                           "CREATE VIEW levelInfo AS SELECT * FROM results");
        const auto db = openTable(file, 0);
        EXPECT_THROW(readRows(*db, Layout{.made = true}), SQLite::Exception);
    }
}

} // namespace
} // namespace quobble
