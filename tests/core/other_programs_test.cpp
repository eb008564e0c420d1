#include "core/core_test.h"
#include "desktop/documents.h"
#include "support/files.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

// What other programs do to the table of results while the game plays: hold it at the first read, read it at the
// launch, put another file in its place or delete it.
namespace quobble {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using namespace std::chrono_literals;

class OtherProgramsTest : public CoreTest {
protected:
    /// "starts, score, stars, time, best time" of a classic level, as the table holds it.
    std::string storedRow(int levelNo) {
        const SQLite::Database db(savePath("data.db").string());
        SQLite::Statement query(db, "SELECT totalRetry || ', ' || levelScore || ', ' || totalStar || ', ' || levelTime "
                                    "|| ', ' || levelBestTime FROM levelInfo WHERE GameMode = 1 AND levelNo = ?");
        query.bind(1, levelNo);
        return query.executeStep() ? query.getColumn(0).getString() : "no row";
    }

    /// The same, as the screens count it.
    std::string shownRow(int levelNo) {
        const LevelInfo row = game().progress.level(GameMode::Classic, levelNo);
        return fmt::format("{}, {}, {}, {}, {}", row.totalRetry, row.levelScore, row.totalStar, row.levelTime.count(),
                           row.levelBestTime.count());
    }

    /// Classic level 7 won once, in the oldest layout, which can't be read until the game has added the mode.
    void wonInTheOldestLayout() {
        launchToMenu();
        win(7, 1500, 2, 30s);
        quit();
        sql("ALTER TABLE levelInfo DROP COLUMN GameMode");
        writeSave("game-data.txt", R"({"tableCreate": 0})");
    }

    /// A start and a completion of a classic level, as a level that is won records them.
    void win(int levelNo, int score, int stars, std::chrono::seconds time) {
        game().progress.recordStart(GameMode::Classic, levelNo);
        game().progress.recordFinish(GameMode::Classic, levelNo, score, stars, time);
    }
};

TEST_F(OtherProgramsTest, AFirstReadThatFailsIsTriedAgainAndWhatPlayAddsGoesOnTopOfTheTable) {
    wonInTheOldestLayout();
    // Held by another program as the game starts, and let go soon after.
    {
        BusyTable other(savePath("data.db"));
        other.letGoAfter(600ms);
        EXPECT_EQ(problemsOf([this] {
                      launchToMenu();
                      // Which asks for the counts of every level.
                      open("options");
                  }),
                  "");
    }
    // Played again, once the table is free and the player has been back to the menu: the counts of this launch are
    // added to those that the table holds.
    open("menu");
    game().progress.recordStart(GameMode::Classic, 7);
    game().progress.recordTime(GameMode::Classic, 7, 20s);
    EXPECT_EQ(storedRow(7), "2, 1500, 2, 50, 30");
    EXPECT_EQ(shownRow(7), "2, 1500, 2, 50, 30");
    open("options");
    EXPECT_THAT(texts(), testing::ElementsAre("1", "2", "2", "00:00:50"));
}

TEST_F(OtherProgramsTest, WhatPlayAddsWhileTheTableIsUnreadIsCountedOnceItIsRead) {
    wonInTheOldestLayout();
    {
        const BusyTable other(savePath("data.db"));
        launchToMenu();
        // Nothing can be read or written yet.
        win(7, 900, 3, 40s);
        EXPECT_EQ(shownRow(7), "1, 900, 3, 40, 40");
    }
    // The game's ticks read the table soon after it is free.
    wait(1500ms);
    EXPECT_EQ(storedRow(7), "2, 1500, 3, 70, 30");
    EXPECT_EQ(shownRow(7), "2, 1500, 3, 70, 30");
    EXPECT_FALSE(hasSave("waiting-results.txt"));
}

TEST_F(OtherProgramsTest, WhatPlayAddsToATableThatIsNeverReadIsNamedAtTheQuitAndTheRestWaits) {
    wonInTheOldestLayout();
    {
        const BusyTable other(savePath("data.db"));
        launchToMenu();
        win(7, 900, 3, 40s);
        // A start and a time are steps from counts that were never read, which no file can keep.
        EXPECT_THAT(
            problemsOf([this] { quit(); }),
            HasSubstr(fmt::format("the progress of this launch in {} is not kept", savePath("data.db").string())));
    }
    // What was a best, the stars and the best time, waited for the table.
    launchToMenu();
    EXPECT_EQ(storedRow(7), "1, 1500, 3, 30, 30");
}

TEST_F(OtherProgramsTest, AReaderAtTheLaunchStopsNothingAndTheLogIsTurnedOnOnceItIsDone) {
    launchToMenu();
    win(4, 900, 2, 30s);
    quit();
    // As an earlier version left the table, without its log.
    sql("PRAGMA journal_mode = DELETE");
    {
        // Another program in the middle of a read.
        SQLite::Database reader(savePath("data.db").string());
        reader.exec("BEGIN");
        SQLite::Statement read(reader, "SELECT * FROM levelInfo");
        ASSERT_TRUE(read.executeStep());

        EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
        EXPECT_EQ(shownRow(4), "1, 900, 2, 30, 30");
        // Its lock keeps the table from taking a result, which waits as it would for a writer.
        EXPECT_THAT(problemsOf([this] { win(5, 700, 3, 20s); }), HasSubstr("is held by another program"));
        EXPECT_TRUE(hasSave("waiting-results.txt"));
    }
    wait(1500ms);
    EXPECT_EQ(storedRow(5), "1, 700, 3, 20, 20");
    EXPECT_FALSE(hasSave("waiting-results.txt"));
    SQLite::Database db(savePath("data.db").string());
    EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
}

TEST_F(OtherProgramsTest, ACopyPutInPlaceDuringPlayTakesTheNextResultAndKeepsItsOwnRows) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    // Another program's copy, as a restore from a backup brings it, with a row of its own, renamed into place while
    // the game's log still holds results of its own file.
    sql(fmt::format("VACUUM INTO '{}'", savePath("restored.db").string()));
    {
        SQLite::Database copy(savePath("restored.db").string(), SQLite::OPEN_READWRITE);
        copy.exec("UPDATE levelInfo SET levelScore = 777, totalStar = 1 WHERE GameMode = 1 AND levelNo = 5");
    }
    fs::rename(savePath("restored.db"), savePath("data.db"));

    EXPECT_THAT(problemsOf([this] { win(7, 2000, 3, 25s); }), HasSubstr("data.db was replaced by another program"));
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        EXPECT_EQ(storedRow(7), "1, 2000, 3, 25, 25");
        EXPECT_EQ(storedRow(5), "0, 777, 1, 0, 0");
        EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 150);
        quit();
        EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
        EXPECT_EQ(shownRow(5), "0, 777, 1, 0, 0");
    }
}

TEST_F(OtherProgramsTest, WhatIsPutInTheTablesPlaceDuringPlayIsCheckedAsAtTheStart) {
    const TemporaryDirectory outside;
    struct Case {
        std::string name;
        std::function<void(const fs::path& file)> put;
        std::string problem;
        /// What the table at the path holds of the result after it.
        std::string stored;
    };
    const Case cases[] = {
        // Never written through: the result waits beside the saves.
        {"a link",
         [this, &outside](const fs::path& file) {
             sql(fmt::format("VACUUM INTO '{}'", (outside.path() / "other.db").string()));
             const fs::path link = file.string() + ".link";
             fs::create_symlink(outside.path() / "other.db", link);
             fs::rename(link, file);
         },
         "data.db: it is a symbolic link", "no table"},
        {"a file that is no table",
         [](const fs::path& file) {
             const fs::path other = file.string() + ".other";
             writeFile(other, "not a table at all");
             fs::rename(other, file);
         },
         "data.db is damaged (file is not a database); it is kept as data.db.damaged-1", "1, 2000, 3, 25, 25"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        launchToMenu();
        win(3, 1000, 2, 30s);
        each.put(savePath("data.db"));
        const auto outsideBefore = folderContent(outside.path());

        EXPECT_THAT(problemsOf([this] { win(7, 2000, 3, 25s); }), HasSubstr(each.problem));
        EXPECT_EQ(shownRow(7), "1, 2000, 3, 25, 25");
        if (each.stored == "no table") {
            EXPECT_TRUE(fs::is_symlink(savePath("data.db")));
            EXPECT_TRUE(hasSave("waiting-results.txt"));
        } else {
            EXPECT_EQ(storedRow(7), each.stored);
        }
        EXPECT_EQ(folderContent(outside.path()), outsideBefore);
        quit();
        for (const char* file : {"data.db", "waiting-results.txt"})
            fs::remove(savePath(file));
    }
}

TEST_F(OtherProgramsTest, ATableDeletedDuringPlayIsMadeAnewWithAllThatTheGameCounted) {
    const std::pair<std::string, std::function<void()>> nextWrites[] = {
        {"a win", [this] { win(7, 2000, 3, 25s); }},
        {"a menu",
         [this] {
             open("menu");
             win(7, 2000, 3, 25s);
         }},
    };
    for (const auto& [name, nextWrite] : nextWrites) {
        SCOPED_TRACE(name);
        launchToMenu();
        win(3, 1000, 2, 30s);
        for (const char* file : {"data.db", "data.db-wal", "data.db-shm"})
            fs::remove(savePath(file));

        EXPECT_THAT(problemsOf(nextWrite), HasSubstr("data.db was deleted by another program; it is made anew"));
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(launch);
            EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
            EXPECT_EQ(storedRow(7), "1, 2000, 3, 25, 25");
            EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 150);
            quit();
            launchToMenu();
            EXPECT_EQ(game().progress.playedTotals().stars, 5);
        }
        quit();
        fs::remove(savePath("data.db"));
    }
}

} // namespace
} // namespace quobble
