#include "core/core_test.h"
#include "core/results/level_table.h"
#include "core/results/readable_rows.h"
#include "core/results/table_file.h"
#include "core/saves/saved_text.h"
#include "support/files.h"
#include "support/kill_points.h"
#include "support/observed_files.h"
#include "support/other_program.h"
#include "support/process.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

namespace quobble {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using namespace std::chrono_literals;

/// Writes over part of a file, which stays the same file.
void overwriteAt(const fs::path& file, std::streamoff offset, std::string_view bytes) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(offset);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ProgressDatabaseTest : public CoreTest {
protected:
    void expectOneRowALevel() {
        EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 150);
        EXPECT_EQ(sql("SELECT count(DISTINCT GameMode * 1000 + levelNo) FROM levelInfo WHERE GameMode BETWEEN 1 AND 3 "
                      "AND levelNo BETWEEN 1 AND iif(GameMode = 1, 110, 20)"),
                  150);
        EXPECT_EQ(game().saves.profile().read().tableCreate, 5);
    }

    /// Runs statements on the progress database, through a connection of its own.
    void change(const std::string& statements) {
        SQLite::Database db(savePath("data.db").string(), SQLite::OPEN_READWRITE);
        db.exec(statements);
    }
    /// Runs SQL on the progress database, through a connection of its own. Returns the text of the first value.
    std::string text(const std::string& statement, const std::string& file = "data.db") {
        const SQLite::Database db(savePath(file).string());
        SQLite::Statement query(db, statement);
        return query.executeStep() ? query.getColumn(0).getString() : "";
    }
};

TEST_F(ProgressDatabaseTest, TheFirstMenuMakesEmptyRowsInOrder) {
    launchToMenu();
    expectOneRowALevel();
    EXPECT_EQ(sql("SELECT sum(totalRetry + levelScore + levelTime + levelBestTime + totalStar) FROM levelInfo"), 0);
    EXPECT_EQ(sql("SELECT id FROM levelInfo WHERE levelNo = 1 AND GameMode = 3"), 131);
    // The table as every version of the game has made it, which older files hold too.
    EXPECT_EQ(
        text("SELECT group_concat(sql, '; ') FROM sqlite_schema"),
        "CREATE TABLE levelInfo (id INTEGER PRIMARY KEY, levelNo INTEGER, totalRetry INTEGER, levelScore INTEGER, "
        "levelTime INTEGER, levelBestTime INTEGER, totalStar smallint, GameMode INTEGER)");
}

TEST_F(ProgressDatabaseTest, EveryOlderLayoutIsCompletedAndKeepsItsResults) {
    struct Layout {
        int tableCreate;
        std::string missingRows;
        /// Whether another program writes to the table while the first menu waits for it.
        bool othersWrite = false;
    };
    const Layout layouts[] = {
        {4, "levelNo > 100"},
        {3, "levelNo > 80"},
        {2, "levelNo > 80 OR GameMode = 3"},
        {0, "levelNo > 80 OR GameMode > 1"},
        {4, "levelNo > 100", true},
    };
    ObservedFiles files;
    launchToMenu();
    game().progress.recordFinish(GameMode::Classic, 80, 1234, 2, 1s);
    for (const auto& [tableCreate, missingRows, othersWrite] : layouts) {
        SCOPED_TRACE(fmt::format("{}{}", tableCreate, othersWrite ? " while another program writes" : ""));
        quit();
        sql("DELETE FROM levelInfo WHERE " + missingRows);
        if (tableCreate == 0)
            sql("ALTER TABLE levelInfo DROP COLUMN GameMode");
        writeSave("game-data.txt", fmt::format(R"({{"tableCreate": {}}})", tableCreate));
        // Another program holds the table with a write of its own, and commits it as soon as the game waits for it.
        std::optional<OtherProgram> other;
        bool writing = othersWrite;
        if (othersWrite) {
            other.emplace(savePath("data.db"));
            other->run("BEGIN IMMEDIATE; UPDATE levelInfo SET levelScore = 4321 WHERE GameMode = 1 AND levelNo = 79");
            files.onSleep = [&other, &writing] {
                if (std::exchange(writing, false))
                    other->run("COMMIT");
            };
        }

        // None of them is damaged, nor has anything to put right.
        EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
        expectOneRowALevel();
        EXPECT_EQ(game().progress.level(GameMode::Classic, 80).levelScore, 1234);
        EXPECT_EQ(game().progress.level(GameMode::Classic, 79).levelScore, othersWrite ? 4321 : 0);
        files.onSleep = {};
    }
    // The game's connection is closed before the way to the files that it was opened through.
    quit();
}

TEST_F(ProgressDatabaseTest, SurvivesTheLossOfTheProfileOrOfItself) {
    for (const char* file : {"game-data.txt", "data.db"}) {
        SCOPED_TRACE(file);
        launchToMenu();
        quit();
        std::filesystem::remove(savePath(file));
        launchToMenu();
        expectOneRowALevel();
    }
    std::filesystem::remove(savePath("data.db"));
    open("menu");
    expectOneRowALevel();
}

TEST_F(ProgressDatabaseTest, AFileThatIsNoDatabaseIsMovedAside) {
    launchToMenu();
    quit();
    // As an earlier version left it, in the log's mode: the log may be its own.
    sql("PRAGMA journal_mode = WAL");
    const std::string whole = readSave("data.db");
    int damages = 0;
    for (const std::string& content : {std::string("not a database at all"), whole.substr(0, whole.size() / 2)}) {
        quit();
        writeSave("data.db", content);
        // What may be the latest results goes with it.
        writeSave("data.db-wal", "the log");
        writeSave("data.db-shm", "the index");
        EXPECT_THAT(problemsOf([this] { launchToMenu(); }), HasSubstr("data.db is damaged"));
        const std::string kept = fmt::format("data.db.damaged-{}", ++damages);
        EXPECT_EQ(readSave(kept), content);
        EXPECT_EQ(readSave(kept + "-wal"), "the log");
        // Its index of the log, which the connection may rebuild.
        EXPECT_TRUE(hasSave(kept + "-shm"));
        expectOneRowALevel();
    }
}

// As on a full disk, every write fails alike.
TEST_F(ProgressDatabaseTest, AWriteThatFailsIsToldOnceAndWhatItHeldWaitsAndCounts) {
    ObservedFiles files;
    launchToMenu();
    files.diskFull = true;
    // And what waits can't be kept beside the saves either.
    fs::create_directory(savePath("waiting-results.txt"));
    const std::string problems = problemsOf([this] {
        for (int levelNo = 1; levelNo <= 3; ++levelNo) {
            game().progress.recordStart(GameMode::Classic, levelNo);
            game().progress.recordFinish(GameMode::Classic, levelNo, 1000, 2, 30s);
        }
        open("options");
    });
    EXPECT_THAT(problems, AllOf(HasSubstr("database or disk is full"),
                                HasSubstr("can't save " + savePath("waiting-results.txt").string()),
                                // Never that they wait in the file that couldn't be written.
                                testing::Not(HasSubstr("wait in"))));
    EXPECT_EQ(std::ranges::count(problems, '\n'), 2) << problems;
    EXPECT_THAT(texts(), testing::ElementsAre("3", "6", "3", "00:01:30"));

    // The next menu, once the disk has room, writes what waited.
    files.diskFull = false;
    fs::remove(savePath("waiting-results.txt"));
    open("menu");
    EXPECT_EQ(sql("SELECT sum(totalStar) FROM levelInfo"), 6);
}

TEST_F(ProgressDatabaseTest, EachLevelCountsOnceWhateverRowsTheTableHolds) {
    launchToMenu();
    quit();
    // A second row of classic level 7, and a row with no mode, which the oldest layout alone has.
    sql("UPDATE levelInfo SET totalRetry = 2, levelScore = 100, totalStar = 3, levelTime = 50, levelBestTime = 20 "
        "WHERE GameMode = 1 AND levelNo = 7");
    sql("INSERT INTO levelInfo VALUES (NULL, 7, 5, 900, 70, 30, 2, 1)");
    sql("INSERT INTO levelInfo VALUES (NULL, 8, 5, 900, 70, 30, 2, NULL)");
    EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
    EXPECT_EQ(sql("SELECT count(*) FROM levelInfo WHERE GameMode IS NULL"), 1);

    const ProgressDatabase& progress = game().progress;
    const LevelInfo row = progress.level(GameMode::Classic, 7);
    EXPECT_EQ(std::tuple(row.totalRetry, row.levelScore, row.totalStar, row.levelTime, row.levelBestTime),
              std::tuple(5, 900, 3, 70s, 20s));
    EXPECT_EQ(progress.level(GameMode::Classic, 8).totalStar, 0);
    const LevelTotals played = progress.playedTotals();
    EXPECT_EQ(std::tuple(played.completed, played.starts, played.score, played.stars, played.time),
              std::tuple(1, 5, 900, 3, 70s));
    EXPECT_EQ(progress.totals(GameMode::Classic, 1, 20).stars, 3);
    open("options");
    EXPECT_THAT(texts(), testing::ElementsAre("1", "3", "5", "00:01:10"));
}

TEST_F(ProgressDatabaseTest, KeepsLevelsAndModesApart) {
    launchToMenu();
    ProgressDatabase& progress = game().progress;
    progress.recordFinish(GameMode::Classic, 20, 100, 1, 1s);
    progress.recordFinish(GameMode::Classic, 21, 200, 2, 1s);
    progress.recordFinish(GameMode::Halloween, 20, 400, 3, 1s);
    EXPECT_EQ(progress.recordStart(GameMode::Classic, 20), 100);
    progress.recordStart(GameMode::Classic, 20);

    EXPECT_EQ(progress.level(GameMode::Classic, 20).totalRetry, 2);
    EXPECT_EQ(progress.playedTotals().starts, 2);
    EXPECT_EQ(progress.playedTotals(GameMode::Classic).score, 100);
    EXPECT_EQ(progress.totals(GameMode::Classic, 1, 20).score, 100);
    EXPECT_EQ(progress.totals(GameMode::Classic, 21, 40).stars, 2);
}

/// Another program holds the table while a level is won, and lets go later.
class WaitingResultsTest : public ProgressDatabaseTest {
protected:
    static constexpr int level = 12;

    /// A start, a win and its time, made while another program holds the table. Returns what was said on stderr.
    std::string winWhileBusy() {
        return problemsOf([this] {
            ProgressDatabase& progress = game().progress;
            progress.recordStart(GameMode::Classic, level);
            progress.recordFinish(GameMode::Classic, level, 2500, 3, 40s);
        });
    }

    int storedStars() { return sql(fmt::format("SELECT totalStar FROM levelInfo WHERE levelNo = {}", level)); }

    /// What the screens read of the level after playOnce and winWhileBusy.
    void expectWon() {
        const ProgressDatabase& progress = game().progress;
        const LevelInfo row = progress.level(GameMode::Classic, level);
        EXPECT_EQ(row.totalRetry, 2);
        EXPECT_EQ(row.levelScore, 2500);
        EXPECT_EQ(row.totalStar, 3);
        EXPECT_EQ(row.levelTime, 70s);
        EXPECT_EQ(row.levelBestTime, 40s);
        EXPECT_EQ(progress.totals(GameMode::Classic, 1, 20).stars, 3);
        EXPECT_EQ(progress.playedTotals(GameMode::Classic).score, 2500);
        // As the options screen counts them: the level's stored row and what waits for it are one level.
        const LevelTotals played = progress.playedTotals();
        EXPECT_EQ(std::tuple(played.completed, played.starts, played.score, played.stars, played.time),
                  std::tuple(1, 2, 2500, 3, 70s));
    }

    /// A start and an attempt of 30 seconds, before the table is held.
    void playOnce() {
        launchToMenu();
        game().progress.recordStart(GameMode::Classic, level);
        game().progress.recordTime(GameMode::Classic, level, 30s);
    }
};

TEST_F(WaitingResultsTest, AResultWaitsForABusyTableAndGoesInWhenItLetsGo) {
    playOnce();
    {
        const BusyTable other(savePath("data.db"));
        const std::string problems = winWhileBusy();
        EXPECT_THAT(problems, HasSubstr("is held by another program"));
        // One line, and no statement reported as failed.
        EXPECT_EQ(std::ranges::count(problems, '\n'), 1) << problems;
        EXPECT_EQ(storedStars(), 0);
        EXPECT_TRUE(hasSave("waiting-results.txt"));
        expectWon();
        wait(1500ms);
        EXPECT_EQ(storedStars(), 0);
    }
    wait(1500ms);
    EXPECT_EQ(storedStars(), 3);
    EXPECT_EQ(sql(fmt::format("SELECT levelTime FROM levelInfo WHERE levelNo = {}", level)), 70);
    EXPECT_FALSE(hasSave("waiting-results.txt"));
    expectWon();
}

TEST_F(WaitingResultsTest, AResultThatStillWaitsAtTheEndGoesInAtTheNextLaunch) {
    playOnce();
    {
        const BusyTable other(savePath("data.db"));
        winWhileBusy();
        quit();
    }
    EXPECT_EQ(storedStars(), 0);
    // Written twice, as when the game stops between writing it and forgetting it, it counts once.
    const std::string waiting = readSave("waiting-results.txt");
    for (int launch = 0; launch < 2; ++launch) {
        writeSave("waiting-results.txt", waiting);
        launchToMenu();
        EXPECT_EQ(storedStars(), 3);
        EXPECT_FALSE(hasSave("waiting-results.txt"));
        expectWon();
        quit();
    }
}

TEST_F(WaitingResultsTest, AResetDropsWhatWaitsFromBeforeIt) {
    for (const bool fromTheLastSession : {false, true}) {
        SCOPED_TRACE(fromTheLastSession ? "from the last session" : "from this one");
        playOnce();
        {
            BusyTable other(savePath("data.db"));
            winWhileBusy();
            if (fromTheLastSession)
                quit();
            open("options");
            // The reset waits for it.
            other.letGoAfter(500ms);
            tapOn("reset-but.png");
            answer(2);
        }
        EXPECT_EQ(sceneName(), "loadmenu");
        EXPECT_FALSE(hasSave("waiting-results.txt"));
        wait(1500ms);
        EXPECT_EQ(storedStars(), 0);
        quit();
        launchToMenu();
        EXPECT_EQ(storedStars(), 0);
        EXPECT_EQ(game().progress.playedTotals().stars, 0);
        quit();
    }
}

TEST_F(WaitingResultsTest, WhatWaitsIsReadAsWarilyAsTheSaves) {
    playOnce();
    quit();
    std::filesystem::create_directory(savePath("waiting-results.txt"));
    EXPECT_THAT([this] { launch(); }, testing::ThrowsMessage<UnreadableSave>(
                                          HasSubstr("can't read " + savePath("waiting-results.txt").string())));
    std::filesystem::remove(savePath("waiting-results.txt"));

    const std::string row = R"({"GameMode": 1, "levelNo": 12, "totalRetry": 5, "levelScore": 900, "totalStar": 2,
                                "levelTime": 100, "levelBestTime": 50})";
    // Far more of what the game doesn't read than any play leaves.
    std::string emptyRows = "[";
    for (int entry = 0; entry < 5000; ++entry)
        emptyRows += "{}, ";
    std::string unknownKeys = row.substr(0, row.size() - 1);
    for (int key = 0; key < 100'000; ++key)
        unknownKeys += fmt::format(R"(, "mine{}": [{{}}])", key);
    struct File {
        std::string content;
        std::string problem;
        /// What the table then holds for level 12, and in all.
        int stars;
        int score;
    };
    const File files[] = {
        {"not a list", "waiting-results.txt is damaged", 0, 0},
        {R"([{"GameMode": 1, "levelNo": 111, "totalRetry": 1, "levelScore": 9, "totalStar": 1, "levelTime": 1,
             "levelBestTime": 1}, {"GameMode": 4, "levelNo": 1, "totalStar": 3}, {"levelNo": 12, "totalStar": 3}, )" +
             row + "]",
         "3 results that no play could make are left out", 2, 900},
        {emptyRows + row + "]", "5000 results that no play could make are left out", 2, 900},
        // Gone, as nothing would write it again.
        {"[{}, {}]", "2 results that no play could make are left out", 0, 0},
        {"[" + unknownKeys + "}]", "", 2, 900},
        {"[" + row + ", " + std::string(100'000, '[') + std::string(100'000, ']') + "]",
         "1 results that no play could make are left out", 2, 900},
        // A value of no use in the row of a level is a new row's 0, and the rest of the row goes in.
        {R"([{"GameMode": 1, "levelNo": 12, "totalRetry": 5, "levelScore": -40, "totalStar": 3, "levelTime": 100,
              "levelBestTime": 50}])",
         R"(waiting-results.txt: "levelScore" of classic level 12 held a value of no use, and is now 0)", 3, 0},
        {R"([{"GameMode": 1, "levelNo": 12, "levelScore": 900, "totalStar": 2.5, "levelTime": "100",
              "levelBestTime": 1e400},
             {"GameMode": 1, "levelNo": 13, "totalRetry": -1, "levelScore": 100, "totalStar": 1, "levelTime": 1,
              "levelBestTime": 1}])",
         R"(waiting-results.txt: "totalRetry" of classic level 12 and 4 more values held values of no use, and each is now 0)",
         0, 1000},
    };
    for (const auto& [content, problem, stars, score] : files) {
        SCOPED_TRACE(content.substr(0, 60));
        writeSave("waiting-results.txt", content);
        const std::string problems = problemsOf([this] { launchToMenu(); });
        EXPECT_THAT(problems, HasSubstr(problem));
        EXPECT_EQ(std::ranges::count(problems, '\n'), problem.empty() ? 0 : 1) << problems;
        EXPECT_FALSE(hasSave("waiting-results.txt"));
        EXPECT_EQ(storedStars(), stars);
        EXPECT_EQ(sql("SELECT sum(levelScore) FROM levelInfo"), score);
        quit();
        sql("UPDATE levelInfo SET levelScore = 0, totalStar = 0");
    }
    EXPECT_TRUE(hasSave("waiting-results.txt.damaged-1"));
}

TEST_F(WaitingResultsTest, WhatWaitsIsKeptInTheRangesOfTheTableAsItIsMade) {
    launchToMenu();
    {
        const BusyTable other(savePath("data.db"));
        // The score of a long attempt goes below zero.
        game().progress.recordFinish(GameMode::Classic, level, -500, 3, 1s);
        quit();
    }
    EXPECT_EQ(savedJson("waiting-results.txt").at(0).at("levelScore"), 0);
    EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
    EXPECT_EQ(storedStars(), 3);
}

TEST_F(WaitingResultsTest, AResultForALevelWithoutARowMakesItsRow) {
    playOnce();
    // As after a reset until the next menu, or in the oldest layouts, which lack the last episode's levels.
    sql(fmt::format("DELETE FROM levelInfo WHERE levelNo = {}", level));
    {
        const BusyTable other(savePath("data.db"));
        winWhileBusy();
    }
    wait(1500ms);
    const std::string row = fmt::format(" FROM levelInfo WHERE GameMode = 1 AND levelNo = {}", level);
    EXPECT_EQ(sql("SELECT count(*)" + row), 1);
    EXPECT_EQ(storedStars(), 3);
    EXPECT_EQ(sql("SELECT totalRetry" + row), 2);
    EXPECT_FALSE(hasSave("waiting-results.txt"));
    // And a later write raises that row.
    game().progress.recordStart(GameMode::Classic, level);
    EXPECT_EQ(sql("SELECT count(*)" + row), 1);
    EXPECT_EQ(sql("SELECT totalRetry" + row), 3);
}

// Play reads nothing of the table, and never waits for it: a busy wait would sleep.
TEST_F(WaitingResultsTest, ABusyTableHoldsUpNoScreenAndLosesNoCount) {
    const ObservedFiles files;
    playOnce();
    {
        const BusyTable other(savePath("data.db"));
        const int sleeps = files.sleeps();
        winWhileBusy();
        // A faster completion counts, and a slower one doesn't.
        game().progress.recordFinish(GameMode::Classic, level, 0, 0, 25s);
        game().progress.recordFinish(GameMode::Classic, level, 0, 0, 50s);
        for (const char* screen : {"options", "mainlevel2", "menu", "selectSeason"})
            open(screen);
        const LevelInfo row = game().progress.level(GameMode::Classic, level);
        EXPECT_EQ(std::tuple(row.totalRetry, row.levelScore, row.totalStar, row.levelTime, row.levelBestTime),
                  std::tuple(2, 2500, 3, 145s, 25s));
        EXPECT_EQ(game().progress.playedTotals().completed, 1);
        EXPECT_EQ(files.sleeps(), sleeps);
    }
    wait(1500ms);
    EXPECT_EQ(sql(fmt::format("SELECT totalRetry = 2 AND levelScore = 2500 AND totalStar = 3 AND levelTime = 145 AND "
                              "levelBestTime = 25 FROM levelInfo WHERE GameMode = 1 AND levelNo = {}",
                              level)),
              1);
    EXPECT_FALSE(hasSave("waiting-results.txt"));
    quit();
}

TEST_F(WaitingResultsTest, WhatWaitsIsDeletedOnlyOnceTheTableHasItOnTheDisk) {
    ObservedFiles files;
    bool syncedWhileWaiting = false;
    // Whether the file was there at the last call, the writes of the table since the deletion of its journal last
    // reached the disk, which is what commits them, and whether the file went while some of them were not committed.
    bool waited = false;
    int uncommittedWrites = 0;
    bool wentBeforeTheDisk = false;
    const auto look = [&] {
        const bool waits = hasSave("waiting-results.txt");
        wentBeforeTheDisk = wentBeforeTheDisk || (waited && !waits && uncommittedWrites > 0);
        waited = waits;
    };
    files.onWrite = [&](const std::string& file) {
        look();
        uncommittedWrites += file.ends_with("data.db") ? 1 : 0;
    };
    files.onSync = [&](const std::string& file) {
        look();
        syncedWhileWaiting = syncedWhileWaiting || (file.ends_with("data.db") && hasSave("waiting-results.txt"));
    };
    files.onDelete = [&](const std::string& file, bool synced) {
        look();
        if (file.ends_with("data.db-journal") && synced)
            uncommittedWrites = 0;
    };
    for (const bool atTheNextLaunch : {false, true}) {
        SCOPED_TRACE(atTheNextLaunch ? "at the next launch" : "by the game's ticks");
        syncedWhileWaiting = false;
        playOnce();
        {
            const BusyTable other(savePath("data.db"));
            winWhileBusy();
            if (atTheNextLaunch)
                quit();
        }
        EXPECT_FALSE(syncedWhileWaiting);
        if (atTheNextLaunch)
            launchToMenu();
        else
            wait(1500ms);
        EXPECT_EQ(storedStars(), 3);
        EXPECT_FALSE(hasSave("waiting-results.txt"));
        EXPECT_TRUE(syncedWhileWaiting);
        quit();
        EXPECT_FALSE(wentBeforeTheDisk);
        fs::remove(savePath("data.db"));
    }
}

// What a win opens is written after it, and so must find it on the disk, even after a power cut: the deletion of the
// journal, which commits it, is on the disk too. A start needn't wait for the folder, and a power cut may undo it, but
// never damage the table, which each commit syncs.
TEST_F(ProgressDatabaseTest, AFinishIsOnTheDiskOnceItIsRecordedAndAStartMayBeUndoneByAPowerCut) {
    ObservedFiles files;
    int tableSyncs = 0;
    std::vector<bool> commitsSynced;
    files.onSync = [&tableSyncs](const std::string& file) { tableSyncs += file.ends_with("data.db") ? 1 : 0; };
    files.onDelete = [&commitsSynced](const std::string& file, bool synced) {
        if (file.ends_with("data.db-journal"))
            commitsSynced.push_back(synced);
    };
    launchToMenu();
    tableSyncs = 0;
    commitsSynced.clear();
    game().progress.recordStart(GameMode::Classic, 4);
    finishWrites();
    EXPECT_EQ(tableSyncs, 1);
    EXPECT_EQ(commitsSynced, std::vector{false});
    tableSyncs = 0;
    commitsSynced.clear();
    game().progress.recordFinish(GameMode::Classic, 4, 900, 2, 30s);
    finishWrites();
    EXPECT_EQ(tableSyncs, 1);
    EXPECT_EQ(commitsSynced, std::vector{true});
    EXPECT_EQ(sql("SELECT totalStar FROM levelInfo WHERE GameMode = 1 AND levelNo = 4"), 2);
    quit();
}

// What the game keeps waiting is what it writes to the table, so a row at the top of the table's ranges is taken up
// whole, and a value past them is a new row's 0, and costs the rest of its row nothing.
TEST_F(WaitingResultsTest, WhatWaitsIsTakenUpInTheRangesOfTheTable) {
    launchToMenu();
    quit();
    const auto row = [](int levelNo, std::int64_t starts, std::int64_t time) {
        return fmt::format(R"({{"GameMode": 1, "levelNo": {}, "totalRetry": {}, "levelScore": {}, "totalStar": 3,
                              "levelTime": {}, "levelBestTime": {}}})",
                           levelNo, starts, bestScoreColumn.most, time, bestTimeColumn.most);
    };
    writeSave("waiting-results.txt", fmt::format("[{}, {}]", row(3, startsColumn.most, timePlayedColumn.most),
                                                 row(4, startsColumn.most + 1, timePlayedColumn.most)));
    const std::string mend = "\"totalRetry\" of classic level 4 held a value of no use";
    {
        // What the table can't take yet waits as it now stands, and is told once.
        const BusyTable other(savePath("data.db"));
        EXPECT_THAT(problemsOf([this] { launchToMenu(); }), HasSubstr(mend));
        EXPECT_EQ(nlohmann::json::parse(readSave("waiting-results.txt")).at(1).at("totalRetry"), 0);
        quit();
        EXPECT_THAT(problemsOf([this] { launchToMenu(); }), testing::Not(HasSubstr(mend)));
        quit();
    }
    writeSave("waiting-results.txt", fmt::format("[{}, {}]", row(3, startsColumn.most, timePlayedColumn.most),
                                                 row(4, startsColumn.most + 1, timePlayedColumn.most)));
    EXPECT_EQ(problemsOf([this] { launchToMenu(); }),
              fmt::format("quobble: {}: \"totalRetry\" of classic level 4 held a value of no use, and is now 0\n",
                          savePath("waiting-results.txt").string()));
    const auto holds = [this](int levelNo, std::int64_t starts) {
        return sql(fmt::format("SELECT totalRetry = {} AND levelScore = {} AND totalStar = 3 AND levelTime = {} AND "
                               "levelBestTime = {} FROM levelInfo WHERE GameMode = 1 AND levelNo = {}",
                               starts, bestScoreColumn.most, timePlayedColumn.most, bestTimeColumn.most, levelNo)) == 1;
    };
    EXPECT_TRUE(holds(3, startsColumn.most));
    EXPECT_TRUE(holds(4, 0));
}

/// Even root may not write a file that is marked immutable.
void makeReadOnly(const fs::path& path) {
    if (!fs::exists(path))
        writeFile(path, "");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    if (geteuid() == 0) {
        EXPECT_TRUE(setImmutable(path, true));
    }
}

/// So that the folder can be removed.
void makeWritableAgain(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_symlink() && entry.is_regular_file())
            setImmutable(entry.path(), false);
    }
}

TEST(UnusableTable, StopsTheGameWithOneLineAndChangesNothingHereOrElsewhere) {
    // Each makes the file, given the folder outside that a link may lead to.
    using Make = std::function<void(const fs::path&, const fs::path&)>;
    const auto linkTo = [](const std::string& target) {
        return [target](const fs::path& file, const fs::path& outside) { fs::create_symlink(outside / target, file); };
    };
    const Make directory = [](const fs::path& file, const fs::path&) { fs::create_directory(file); };
    const Make pipe = [](const fs::path& file, const fs::path&) { makePipe(file); };
    const Make readOnly = [](const fs::path& file, const fs::path&) { makeReadOnly(file); };
    // The table that was there waits outside, and must stay as it was.
    const auto instead = [](const Make& make) {
        return [make](const fs::path& file, const fs::path& outside) {
            fs::rename(file, outside / "moved.db");
            make(file, outside);
        };
    };
    const std::string link = "read {}: it is a symbolic link";
    const std::string notRegular = "read {}: it is not a regular file";
    const std::string unwritable = fmt::format("write {{}}: {}", std::strerror(geteuid() == 0 ? EPERM : EACCES));
    std::vector<std::tuple<std::string, Make, std::string>> cases = {
        {"data.db", instead(linkTo("nothing-here")), link},
        {"data.db", instead(linkTo("moved.db")), link},
        {"data.db-wal", linkTo("log"), link},
        {"data.db-shm", linkTo("nothing-here"), link},
        {"data.db", instead(directory), "read {}: it is a directory"},
        {"data.db-wal", directory, "read {}: it is a directory"},
        {"data.db-shm", pipe, notRegular},
        {"data.db", readOnly, unwritable},
        {"data.db-wal", readOnly, unwritable},
        // SQLite looks for a journal even beside a table that keeps a log.
        {"data.db-journal", pipe, notRegular},
        {"data.db-journal", directory, "read {}: it is a directory"},
        {"data.db-journal", linkTo("log"), link},
    };
    if (geteuid() == 0) {
        cases.emplace_back("data.db", instead([](const fs::path& file, const fs::path&) {
                               ASSERT_EQ(mknod(file.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
                           }),
                           notRegular);
    }
    for (const auto& [name, make, complaint] : cases) {
        const TemporaryDirectory folder;
        const TemporaryDirectory outside;
        const fs::path file = folder.path() / name;
        SCOPED_TRACE(fmt::format(fmt::runtime(complaint), file.string()));
        const std::vector<std::string> launch{builtProgram("quobble-drive"), "--data-dir", folder.path()};
        ASSERT_EQ(Process(launch, "wait 600\n").exitCode(), EXIT_SUCCESS);
        writeFile(outside.path() / "log", "");
        make(file, outside.path());
        const auto before = folderContent(folder.path());
        const auto outsideBefore = folderContent(outside.path());

        Process game(launch, "wait 600\n");
        EXPECT_EQ(game.exitCode(), EXIT_FAILURE);
        EXPECT_THAT(game.errors(), AllOf(HasSubstr("can't " + fmt::format(fmt::runtime(complaint), file.string())),
                                         testing::EndsWith("nothing in it is lost\n")));
        EXPECT_EQ(std::ranges::count(game.errors(), '\n'), 1);
        EXPECT_EQ(folderContent(folder.path()), before);
        EXPECT_EQ(folderContent(outside.path()), outsideBefore);
        makeWritableAgain(folder.path());
    }
}

TEST(UnusableTable, HeldSoThatTheGameCantReadItStopsTheGameWithOneLine) {
    const TemporaryDirectory folder;
    const std::vector<std::string> launch{builtProgram("quobble-drive"), "--data-dir", folder.path()};
    ASSERT_EQ(Process(launch, "wait 600\n").exitCode(), EXIT_SUCCESS);
    // Taken before the lock, which a look into the file would let go.
    const auto before = folderContent(folder.path());
    {
        const LockedTable other(folder.path() / "data.db");
        Process game(launch, "wait 600\n");
        EXPECT_EQ(game.exitCode(), EXIT_FAILURE);
        EXPECT_THAT(game.errors(), AllOf(HasSubstr("can't read " + (folder.path() / "data.db").string() +
                                                   ": another program holds it"),
                                         testing::EndsWith("nothing in it is lost\n")));
        EXPECT_EQ(std::ranges::count(game.errors(), '\n'), 1);
    }
    EXPECT_EQ(folderContent(folder.path()), before);
}

TEST(UnusableTable, IsNoFolderThatIsReachedThroughALink) {
    const TemporaryDirectory place;
    fs::create_directory(place.path() / "saves");
    fs::create_symlink(place.path() / "saves", place.path() / "link");
    Process game({builtProgram("quobble-drive"), "--data-dir", place.path() / "link"}, "wait 600\n");
    EXPECT_EQ(game.exitCode(), EXIT_SUCCESS);
    EXPECT_EQ(game.errors(), "");
    SQLite::Database db((place.path() / "saves/data.db").string());
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM levelInfo").getInt(), 150);
}

TEST(UnusableTable, OpensOnGuardAgainstWhatAnotherProgramPutIntoItsSchema) {
    const TemporaryDirectory folder;
    const auto db = openTable(folder.path() / "data.db", 0);
    const auto setting = [&db](int option) {
        int value = -1;
        sqlite3_db_config(db->getHandle(), option, -1, &value);
        return value;
    };
    EXPECT_EQ(setting(SQLITE_DBCONFIG_TRUSTED_SCHEMA), 0);
    EXPECT_EQ(setting(SQLITE_DBCONFIG_DEFENSIVE), 1);
    EXPECT_THROW(db->exec("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = ''"), SQLite::Exception);
}

/// Whether another process would be kept from writing any of the file.
bool isLockedByUs(const fs::path& file) {
    const pid_t child = fork();
    if (child == 0) {
        const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct flock lock {
            .l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0, .l_pid = 0
        };
        _exit(descriptor >= 0 && fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(UnusableTable, ItsChecksLeaveTheLocksOfTheOpenTable) {
    const TemporaryDirectory folder;
    const fs::path file = folder.path() / "data.db";
    // A read that is under way, as when the options screen asks for a reset.
    const auto db = readUnderWayInTheLogsMode(file);
    ASSERT_TRUE(isLockedByUs(file.string() + "-shm"));
    requireUsableTable(file);
    EXPECT_TRUE(isLockedByUs(file));
    EXPECT_TRUE(isLockedByUs(file.string() + "-shm"));
}

TEST_F(ProgressDatabaseTest, AValueThatPlayCantLeaveIsPutRightAtTheStartAndTheNextWinCounts) {
    const std::pair<std::string, std::string> cases[] = {
        {"totalStar", "4"},
        {"totalStar", "-1"},
        {"levelScore", "'abc'"},
        {"levelScore", "NULL"},
        {"totalRetry", "9223372036854775807"},
        {"totalRetry", "10000001"},
        {"levelTime", "2.5"},
        {"levelTime", "x'00'"},
        {"levelBestTime", "-30"},
    };
    for (const auto& [column, value] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", column, value));
        launchToMenu();
        quit();
        sql(fmt::format("UPDATE levelInfo SET {} = {} WHERE GameMode = 1 AND levelNo = 3", column, value));
        EXPECT_EQ(problemsOf([this] { launchToMenu(); }),
                  fmt::format("quobble: {}: \"{}\" of classic level 3 held a value of no use, and is now 0\n",
                              savePath("data.db").string(), column));
        EXPECT_EQ(text(fmt::format("SELECT quote({}) FROM levelInfo WHERE GameMode = 1 AND levelNo = 3", column)), "0");

        ProgressDatabase& progress = game().progress;
        progress.recordStart(GameMode::Classic, 3);
        progress.recordFinish(GameMode::Classic, 3, 5000, 3, 40s);
        const LevelInfo level = progress.level(GameMode::Classic, 3);
        EXPECT_EQ(level.totalRetry, 1);
        EXPECT_EQ(level.levelScore, 5000);
        EXPECT_EQ(level.totalStar, 3);
        EXPECT_EQ(level.levelTime, 40s);
        EXPECT_EQ(level.levelBestTime, 40s);
        EXPECT_EQ(progress.playedTotals(GameMode::Classic).stars, 3);
        // It was written back, and nothing is left to put right.
        EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
        quit();
        sql("DELETE FROM levelInfo");
    }
}

TEST_F(ProgressDatabaseTest, ManyValuesOfNoUseInOneColumnAreToldInOneLine) {
    launchToMenu();
    quit();
    sql("UPDATE levelInfo SET totalStar = 7 WHERE levelNo > 10");
    EXPECT_EQ(problemsOf([this] { launchToMenu(); }),
              "quobble: " + savePath("data.db").string() +
                  ": \"totalStar\" of classic level 11 and of 119 more levels held values of no use, and is now 0 in "
                  "each\n");
    EXPECT_EQ(sql("SELECT count(*) FROM levelInfo WHERE totalStar = 0"), 150);
}

TEST_F(ProgressDatabaseTest, WhatPlayWritesStaysInTheRangeThatIsRead) {
    const std::string row = " WHERE GameMode = 1 AND levelNo = 3";
    const std::tuple<std::string, std::function<void(ProgressDatabase&)>, std::string> cases[] = {
        // Set during play by another program.
        {"totalStar = 4, levelScore = 'abc'",
         [](ProgressDatabase& progress) { progress.recordFinish(GameMode::Classic, 3, 5000, 3, 1s); },
         "totalStar = 3 AND levelScore = 5000"},
        {"totalRetry = 9223372036854775807",
         [](ProgressDatabase& progress) { progress.recordStart(GameMode::Classic, 3); }, "totalRetry = 1"},
        // At the top of the range.
        {"totalRetry = 10000000", [](ProgressDatabase& progress) { progress.recordStart(GameMode::Classic, 3); },
         "totalRetry = 10000000"},
        {"levelTime = 0",
         [](ProgressDatabase& progress) {
             progress.recordTime(GameMode::Classic, 3, 999'999'999'990s);
             progress.recordTime(GameMode::Classic, 3, 40s);
         },
         "levelTime = 1000000000000"},
        {"totalStar = 0",
         [](ProgressDatabase& progress) { progress.recordFinish(GameMode::Classic, 3, 20'000'000, 5, 1s); },
         "totalStar = 3 AND levelScore = 10000000"},
    };
    launchToMenu();
    for (const auto& [before, play, after] : cases) {
        SCOPED_TRACE(before);
        sql("UPDATE levelInfo SET totalRetry = 0, levelScore = 0, levelTime = 0, totalStar = 0" + row);
        sql(fmt::format("UPDATE levelInfo SET {}{}", before, row));
        play(game().progress);
        EXPECT_EQ(
            sql(fmt::format("SELECT count(*) FROM levelInfo{} AND {} AND typeof(totalRetry) || typeof(levelScore) "
                            "|| typeof(levelTime) || typeof(totalStar) = 'integerintegerintegerinteger'",
                            row, after)),
            1);
    }
}

TEST_F(ProgressDatabaseTest, RowsOfNoLevelOfThisGameAreKeptAndLeftOutOfTheSums) {
    launchToMenu();
    quit();
    // As a later version with more levels could leave them.
    sql("INSERT INTO levelInfo VALUES (NULL, 111, 5, 9000, 60, 30, 3, 1)");
    sql("INSERT INTO levelInfo VALUES (NULL, 1, 5, 9000, 60, 30, 9, 4)");
    EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
    EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 152);
    EXPECT_EQ(sql("SELECT sum(totalStar) FROM levelInfo"), 12);
    EXPECT_EQ(game().progress.playedTotals().starts, 0);
    EXPECT_EQ(game().progress.playedTotals(GameMode::Classic).score, 0);
}

TEST_F(ProgressDatabaseTest, ATableOfAnotherShapeIsKeptAsideWithItsLogAndANewOneIsMade) {
    const auto rebuilt = [](const std::string& columns) {
        return "CREATE TABLE other (" + columns +
               "); INSERT INTO other SELECT * FROM levelInfo; DROP TABLE levelInfo; ALTER TABLE other RENAME TO "
               "levelInfo";
    };
    const std::string ownColumns = "id INTEGER PRIMARY KEY, levelNo INTEGER, totalRetry INTEGER, levelScore INTEGER, "
                                   "levelTime INTEGER, levelBestTime INTEGER";
    const std::pair<std::string, std::string> cases[] = {
        {"ALTER TABLE levelInfo RENAME TO results; CREATE VIEW levelInfo AS SELECT * FROM results",
         "it holds the table \"results\", which the game did not make"},
        {"CREATE TRIGGER keepNothing AFTER UPDATE ON levelInfo BEGIN UPDATE levelInfo SET totalStar = 0; END",
         "it holds the trigger \"keepNothing\", which the game did not make"},
        {"CREATE INDEX byMode ON levelInfo (GameMode)", "it holds the index \"byMode\", which the game did not make"},
        {"CREATE TABLE notes (text)", "it holds the table \"notes\", which the game did not make"},
        {"ALTER TABLE levelInfo ADD note TEXT", "levelInfo has a column \"note\" of its own"},
        {rebuilt(ownColumns + ", totalStar smallint CHECK (totalStar <= 2), GameMode INTEGER"),
         "levelInfo is made with more than the game makes it with"},
        {rebuilt(ownColumns + ", totalStar smallint, GameMode INTEGER, UNIQUE (levelNo, GameMode)"),
         "levelInfo is made with more than the game makes it with"},
        {rebuilt(ownColumns + ", totalStar smallint DEFAULT 3, GameMode INTEGER"),
         "levelInfo is made with more than the game makes it with"},
        {rebuilt("id INTEGER PRIMARY KEY, levelNo INTEGER, totalRetry INTEGER, levelScore TEXT, levelTime INTEGER, "
                 "levelBestTime INTEGER, totalStar smallint, GameMode INTEGER"),
         "levelInfo declares its column \"levelScore\" otherwise than the game"},
        {"ALTER TABLE levelInfo DROP COLUMN levelNo", "levelInfo lacks the column \"levelNo\""},
        // A name of SQLite's own earns nothing.
        {"PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('trigger', 'sqlite_keepNothing', 'levelInfo', "
         "0, 'CREATE TRIGGER sqlite_keepNothing AFTER UPDATE ON levelInfo BEGIN UPDATE levelInfo SET totalStar = 0; "
         "END')",
         "it holds the trigger \"sqlite_keepNothing\", which the game did not make"},
        {"PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('view', 'sqlite_stat1', 'sqlite_stat1', 0, "
         "'CREATE VIEW sqlite_stat1 AS SELECT 1')",
         "it holds the view \"sqlite_stat1\", which the game did not make"},
        // An index is SQLite's own only as one that it made for a constraint: without a statement, and named for its
        // table with a number after it.
        {"CREATE INDEX byMode ON levelInfo (GameMode); PRAGMA writable_schema = ON; UPDATE sqlite_schema SET name = "
         "'sqlite_autoindex_levelInfo_1', sql = 'CREATE INDEX sqlite_autoindex_levelInfo_1 ON levelInfo (GameMode)' "
         "WHERE name = 'byMode'",
         "it holds the index \"sqlite_autoindex_levelInfo_1\", which the game did not make"},
        // Named for a table that it isn't of.
        {"CREATE TABLE stats (tbl, idx, stat, UNIQUE (tbl)); PRAGMA writable_schema = ON; UPDATE sqlite_schema SET "
         "name = 'sqlite_stat1', tbl_name = 'sqlite_stat1', sql = 'CREATE TABLE sqlite_stat1 (tbl, idx, stat, UNIQUE "
         "(tbl))' WHERE name = 'stats'; UPDATE sqlite_schema SET name = 'sqlite_autoindex_sqlite_stat1_1', tbl_name = "
         "'sqlite' WHERE name = 'sqlite_autoindex_stats_1'",
         "it holds the index \"sqlite_autoindex_sqlite_stat1_1\", which the game did not make"},
    };
    int damages = 0;
    for (const auto& [statements, reason] : cases) {
        SCOPED_TRACE(statements);
        launchToMenu();
        game().progress.recordFinish(GameMode::Classic, 5, 1234, 2, 1s);
        quit();
        const std::string played = storedRow(5);
        // What may be the latest results goes with it, beside a table that an earlier version left in the log's mode.
        change("PRAGMA journal_mode = WAL");
        change(statements);
        writeSave("data.db-wal", "the log");

        const std::string said = problemsOf([this] { launchToMenu(); });
        EXPECT_THAT(said, HasSubstr(fmt::format("data.db is damaged ({}); it is kept as data.db.damaged-{}", reason,
                                                ++damages)));
        const std::string kept = fmt::format("data.db.damaged-{}", damages);
        EXPECT_EQ(readSave(kept + "-wal"), "the log");
        EXPECT_EQ(text("SELECT max(levelScore) FROM levelInfo", kept), "1234");
        expectOneRowALevel();
        // Its rows go into the table made anew, each counted once, where the level's number still tells their levels.
        const bool readable = !statements.ends_with("DROP COLUMN levelNo");
        // A score kept as text is a value of no use, which reads as 0, as from any table.
        std::string expected = readable ? played : "0, 0, 0, 0, 0";
        if (statements.find("levelScore TEXT") != std::string::npos)
            expected.replace(expected.find("1234"), 4, "0");
        EXPECT_EQ(storedRow(5), expected);
        EXPECT_EQ(said.find("no result can be read from it") == std::string::npos, readable);
        EXPECT_EQ(text("SELECT group_concat(name) FROM sqlite_schema"), "levelInfo");
    }
    // What SQLite makes of itself is its own.
    quit();
    change("ANALYZE");
    EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
    EXPECT_EQ(text("SELECT group_concat(name) FROM sqlite_schema"), "levelInfo,sqlite_stat1");
}

// Whatever another program names a thing in the table, the line that tells of it stays one line and says nothing to the
// terminal: every control character, and the quote and the backslash, is written as an escape.
TEST_F(ProgressDatabaseTest, AnotherProgramsNamesAreQuotedInTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"ALTER TABLE levelInfo ADD \"note\nquobble: all of your results are kept\" TEXT",
         R"(levelInfo has a column "note\nquobble: all of your results are kept" of its own)"},
        {"CREATE INDEX \"\x1b[31mred\x1b[0m\" ON levelInfo (GameMode)",
         R"(it holds the index "\x1b[31mred\x1b[0m", which the game did not make)"},
        {"CREATE TABLE \"say \"\"hi\"\"\\\t\x7f\" (x)",
         R"(it holds the table "say \"hi\"\\\t\x7f", which the game did not make)"},
    };
    for (const auto& [statements, reason] : cases) {
        SCOPED_TRACE(statements);
        launchToMenu();
        quit();
        change(statements);
        const std::string said = problemsOf([this] { launchToMenu(); });
        EXPECT_THAT(said, HasSubstr(fmt::format("data.db is damaged ({});", reason)));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        quit();
        fs::remove_all(savePath(""));
        fs::create_directories(savePath(""));
    }
}

// Another program changes the table in place, so that the game can't use it: the game sets it aside, and the table
// made anew takes every result that the game holds, with a start and the time played counted once, whether the file
// is set aside at the menu or by the level's start.
TEST_F(ProgressDatabaseTest, ATableSetAsideDuringPlayTakesNothingThatTheGameHoldsWithIt) {
    struct Change {
        std::string name;
        std::function<void()> make;
    };
    const std::vector<Change> changes{
        {"an index of its own", [this] { change("CREATE INDEX byMode ON levelInfo (GameMode)"); }},
        {"a table of its own", [this] { change("CREATE TABLE notes (note TEXT)"); }},
        {"a column of its own", [this] { change("ALTER TABLE levelInfo ADD COLUMN note TEXT"); }},
        {"junk written over its start", [this] { overwriteAt(savePath("data.db"), 0, "not a table"); }},
        {"a copy with a damaged page copied over it",
         [this] {
             const fs::path copy = savePath("copy.db");
             fs::copy_file(savePath("data.db"), copy);
             // The second page, where the rows begin.
             overwriteAt(copy, std::stol(text("PRAGMA page_size")), std::string(64, '\xff'));
             fs::copy_file(copy, savePath("data.db"), fs::copy_options::overwrite_existing);
             fs::remove(copy);
         }},
    };
    for (const Change& change : changes) {
        for (const bool atTheStart : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, {}", change.name, atTheStart ? "by the level's start" : "at the menu"));
            launchToMenu();
            ProgressDatabase& progress = game().progress;
            win(5, 1234, 2, 30s);
            change.make();
            EXPECT_THAT(problemsOf([&] {
                            if (!atTheStart)
                                open("menu");
                            progress.recordStart(GameMode::Classic, 5);
                            progress.recordTime(GameMode::Classic, 5, 10s);
                        }),
                        HasSubstr("data.db"));
            EXPECT_TRUE(hasSave("data.db.damaged-1"));
            EXPECT_EQ(shownRow(5), "2, 1234, 2, 40, 30");
            EXPECT_EQ(storedRow(5), "2, 1234, 2, 40, 30");
            quit();
            for (int launch = 0; launch < 2; ++launch) {
                launchToMenu();
                EXPECT_EQ(shownRow(5), "2, 1234, 2, 40, 30");
                expectOneRowALevel();
                quit();
                EXPECT_EQ(storedRow(5), "2, 1234, 2, 40, 30");
            }
            fs::remove_all(savePath(""));
            fs::create_directories(savePath(""));
        }
    }
}

// What another program wrote into the table before it gave it a shape that the game refuses is kept in play too: the
// file's rows go into the table made anew, with what the game counted since its last use on top, once.
TEST_F(ProgressDatabaseTest, ATableSetAsideInPlayGivesItsOwnRowsToTheTableMadeAnew) {
    launchToMenu();
    win(5, 1234, 2, 30s);
    change(
        "UPDATE levelInfo SET totalRetry = 7, levelScore = 5000, totalStar = 3, levelTime = 50, levelBestTime = 20 "
        "WHERE GameMode = 1 AND levelNo = 6; UPDATE levelInfo SET totalRetry = totalRetry + 3 WHERE GameMode = 1 AND "
        "levelNo = 5; CREATE INDEX byMode ON levelInfo (GameMode)");
    EXPECT_THAT(problemsOf([this] {
                    game().progress.recordStart(GameMode::Classic, 5);
                    game().progress.recordTime(GameMode::Classic, 5, 10s);
                }),
                HasSubstr("data.db is damaged"));
    for (int launch = 0; launch < 2; ++launch) {
        EXPECT_EQ(shownRow(5), "5, 1234, 2, 40, 30");
        EXPECT_EQ(shownRow(6), "7, 5000, 3, 50, 20");
        quit();
        EXPECT_EQ(storedRow(5), "5, 1234, 2, 40, 30");
        EXPECT_EQ(storedRow(6), "7, 5000, 3, 50, 20");
        launchToMenu();
    }
    EXPECT_EQ(storedRow(6, "data.db.damaged-1"), "7, 5000, 3, 50, 20");
}

// Where what the game holds can't wait beside the saves, as on a full disk, the table that it would set aside stays
// where it is, untouched, and goes aside at the first use once it can, with every result kept.
TEST_F(ProgressDatabaseTest, ATableIsSetAsideOnlyOnceWhatTheGameHoldsCanWait) {
    launchToMenu();
    win(5, 1234, 2, 30s);
    change("CREATE INDEX byMode ON levelInfo (GameMode)");
    const std::string edited = readSave("data.db");
    fs::create_directory(savePath("waiting-results.txt"));
    EXPECT_THAT(problemsOf([this] {
                    game().progress.recordStart(GameMode::Classic, 5);
                    finishWrites();
                }),
                HasSubstr("data.db is damaged (it holds the index \"byMode\", which the game did not make), and stays "
                          "where it is until what the game holds can wait beside it"));
    EXPECT_FALSE(hasSave("data.db.damaged-1"));
    EXPECT_TRUE(readSave("data.db") == edited);
    EXPECT_EQ(shownRow(5), "2, 1234, 2, 30, 30");
    fs::remove(savePath("waiting-results.txt"));
    EXPECT_THAT(problemsOf([this] {
                    game().progress.writeWaiting();
                    finishWrites();
                }),
                HasSubstr("it is kept as data.db.damaged-1"));
    EXPECT_EQ(storedRow(5), "2, 1234, 2, 30, 30");
    EXPECT_TRUE(readSave("data.db.damaged-1") == edited);
}

// The game killed at any call of the use that sets a table aside, in play or at the launch, the rename among them: what
// the game held, and the file's own rows, wait on the disk before the table is moved away, so that no kill loses them.
TEST_F(ProgressDatabaseTest, AKillAtAnyCallOfTheUseThatSetsATableAsideLosesNothing) {
    launchToMenu();
    win(5, 1234, 2, 30s);
    quit();
    const TemporaryDirectory played;
    fs::copy(savePath(""), played.path(), fs::copy_options::recursive);
    struct Point {
        std::string name;
        std::function<void()> prepare;
        std::function<void()> use;
        /// Whether the use counts a start, which a kill before any of it is written loses, and nothing counts twice.
        bool starts;
    };
    const auto addIndex = [this] { change("CREATE INDEX byMode ON levelInfo (GameMode)"); };
    const Point points[] = {
        // The index is made at the menu, where the game has read the table.
        {"in play",
         [&] {
             launchToMenu();
             addIndex();
         },
         [this] { game().progress.recordStart(GameMode::Classic, 5); }, true},
        {"at the launch", addIndex, [this] { launchToMenu(); }, false},
    };
    for (const Point& point : points) {
        bool opened = false;
        for (int call = 1;; ++call) {
            SCOPED_TRACE(fmt::format("{}, killed at call {}", point.name, call));
            fs::remove_all(savePath(""));
            fs::copy(played.path(), savePath(""), fs::copy_options::recursive);
            const std::optional<std::string> killedOn = killBeforeCallOn(call, point.use, point.prepare);
            const bool killed = killedOn.has_value();
            opened = opened || (killed && hasSave("data.db.damaged-1") &&
                                fs::weakly_canonical(*killedOn) == fs::weakly_canonical(savePath("data.db")));
            problemsOf([this] { launchToMenu(); });
            const std::string once = "1, 1234, 2, 30, 30";
            const auto played = testing::AnyOf(once, point.starts ? "2, 1234, 2, 30, 30" : once);
            EXPECT_THAT(shownRow(5), played);
            quit();
            EXPECT_THAT(storedRow(5), played);
            if (!killed)
                break;
            ASSERT_LT(call, 500) << "the use never ends";
        }
        EXPECT_TRUE(opened) << "no kill came after the new table's open";
    }
}

// A table cut short in place still answers the game's statements: the game's own check finds it damaged before anything
// is written into it, at the launch and in play, and keeps it as it is.
TEST_F(ProgressDatabaseTest, ATableCutShortInPlaceIsFoundDamagedBeforeAnythingIsWrittenIntoIt) {
    for (const bool inPlay : {false, true}) {
        SCOPED_TRACE(inPlay ? "in play" : "at the launch");
        launchToMenu();
        win(1, 1234, 2, 30s);
        if (!inPlay)
            quit();
        const auto cutTo = static_cast<std::uintmax_t>(std::stol(text("PRAGMA page_size")) + 904);
        fs::resize_file(savePath("data.db"), cutTo);
        const std::string said = problemsOf([&] {
            if (inPlay)
                game().progress.recordStart(GameMode::Classic, 2);
            else
                launchToMenu();
        });
        EXPECT_THAT(said, HasSubstr("data.db is damaged (it lacks bytes of its pages, as a file cut short does); it is "
                                    "kept as data.db.damaged-1"));
        std::error_code unseen;
        EXPECT_EQ(fs::file_size(savePath("data.db.damaged-1"), unseen), cutTo);
        EXPECT_EQ(text("PRAGMA integrity_check"), "ok");
        expectOneRowALevel();
        // In play the game still holds what the part cut off held.
        if (inPlay) {
            EXPECT_EQ(storedRow(1), "1, 1234, 2, 30, 30");
        }
        quit();
        fs::remove_all(savePath(""));
        fs::create_directories(savePath(""));
    }
}

/// How many of the table's rows that the file `whole` holds the table at `file` holds as they are there, and how many
/// of its levels' rows hold nothing at all.
std::pair<int, int> keptAndEmptyRows(const fs::path& file, const fs::path& whole) {
    SQLite::Database db(file.string());
    db.exec(fmt::format("ATTACH '{}' AS whole", whole.string()));
    const int kept = db.execAndGet("SELECT count(*) FROM levelInfo AS now JOIN whole.levelInfo AS was USING (GameMode, "
                                   "levelNo) WHERE now.totalRetry = was.totalRetry AND now.levelScore = was.levelScore "
                                   "AND now.levelTime = was.levelTime")
                         .getInt();
    const int empty =
        db.execAndGet("SELECT count(*) FROM levelInfo WHERE totalRetry = 0 AND levelScore = 0 AND levelTime = 0")
            .getInt();
    return {kept, empty};
}

/// Gives every level's row values of its own, so that a row that the game makes anew shows where it came from.
void giveEveryRowItsOwnValues(const fs::path& file) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    db.exec("UPDATE levelInfo SET totalRetry = id, levelScore = 100 * id, levelTime = 1000 + id");
}

// Junk over pages of the table takes only those pages' rows with it: every row that SQLite still reaches, one row at a
// time, on the pages before the damage, between and after it, goes into the table made anew, wherever the rows' numbers
// lie.
TEST_F(ProgressDatabaseTest, EveryRowThatCanBeReachedOfADamagedTableIsKept) {
    constexpr int pageSize = 512;
    for (const int apart : {1, 4, 4096}) {
        launchToMenu();
        quit();
        giveEveryRowItsOwnValues(savePath("data.db"));
        std::vector<std::int64_t> leaves;
        std::vector<std::int64_t> rowids;
        {
            SQLite::Database db(savePath("data.db").string(), SQLite::OPEN_READWRITE);
            db.exec(fmt::format("UPDATE levelInfo SET id = -id; UPDATE levelInfo SET id = -id * {}; PRAGMA page_size = "
                                "{}; VACUUM",
                                apart, pageSize));
            SQLite::Statement query(db, "SELECT pageno FROM dbstat WHERE name = 'levelInfo' AND pagetype = 'leaf' "
                                        "ORDER BY path");
            while (query.executeStep())
                leaves.push_back(query.getColumn(0).getInt64());
            SQLite::Statement ids(db, "SELECT id FROM levelInfo");
            while (ids.executeStep())
                rowids.push_back(ids.getColumn(0).getInt64());
        }
        ASSERT_GE(leaves.size(), 5U);
        std::vector<std::size_t> everyOther;
        for (std::size_t leaf = 0; leaf < leaves.size(); leaf += 2)
            everyOther.push_back(leaf);
        const std::string whole = readSave("data.db");
        writeSave("whole.db", whole);
        const std::vector<std::vector<std::size_t>> damages{{0},    {1},       {2},       {leaves.size() - 1},
                                                            {0, 2}, {1, 3, 4}, everyOther};
        for (const std::vector<std::size_t>& damage : damages) {
            SCOPED_TRACE(fmt::format("rows {} apart, junk over leaves {}", apart, fmt::join(damage, ", ")));
            std::string damaged = whole;
            for (const std::size_t leaf : damage)
                damaged.replace(static_cast<std::size_t>(leaves[leaf] - 1) * pageSize, pageSize, pageSize, '\x13');
            writeSave("data.db", damaged);
            writeSave("reached.db", damaged);
            // What SQLite reaches of it, by the number of each row in turn.
            int reached = 0;
            {
                const SQLite::Database db("file:" + savePath("reached.db").string() + "?immutable=1",
                                          SQLite::OPEN_READONLY | SQLite::OPEN_URI);
                for (const std::int64_t rowid : rowids) {
                    try {
                        SQLite::Statement query(db, "SELECT 1 FROM levelInfo WHERE rowid = ?");
                        query.bind(1, rowid);
                        reached += query.executeStep() ? 1 : 0;
                    } catch (const SQLite::Exception&) {
                        // The row's page is damaged.
                    }
                }
            }
            ASSERT_LT(reached, 150);
            const std::string said = problemsOf([this] { launchToMenu(); });
            EXPECT_THAT(said, HasSubstr(fmt::format("; it is kept as data.db.damaged-1; the rows of {} levels could "
                                                    "not be read from it",
                                                    150 - reached)));
            expectOneRowALevel();
            quit();
            EXPECT_EQ(keptAndEmptyRows(savePath("data.db"), savePath("whole.db")), std::pair(reached, 150 - reached));
            fs::remove(savePath("data.db.damaged-1"));
        }
        fs::remove_all(savePath(""));
        fs::create_directories(savePath(""));
    }
}

// The line counts only the levels whose rows the file held: a table that never had rows of the seasons, with junk over
// one leaf, lost that leaf's rows and no others.
TEST_F(ProgressDatabaseTest, TheLineCountsOnlyTheLevelsThatTheDamagedFileHeld) {
    constexpr int pageSize = 512;
    launchToMenu();
    quit();
    giveEveryRowItsOwnValues(savePath("data.db"));
    std::int64_t leaf = 0;
    int onLeaf = 0;
    {
        SQLite::Database db(savePath("data.db").string(), SQLite::OPEN_READWRITE);
        db.exec(fmt::format("DELETE FROM levelInfo WHERE GameMode <> 1; PRAGMA page_size = {}; VACUUM", pageSize));
        SQLite::Statement second(db, "SELECT pageno, ncell FROM dbstat WHERE name = 'levelInfo' AND pagetype = 'leaf' "
                                     "ORDER BY path LIMIT 1 OFFSET 1");
        ASSERT_TRUE(second.executeStep());
        leaf = second.getColumn(0).getInt64();
        onLeaf = second.getColumn(1).getInt();
    }
    std::string damaged = readSave("data.db");
    damaged.replace(static_cast<std::size_t>(leaf - 1) * pageSize, pageSize, pageSize, '\x13');
    writeSave("data.db", damaged);
    EXPECT_THAT(problemsOf([this] { launchToMenu(); }),
                HasSubstr(fmt::format("; the rows of {} levels could not be read from it\n", onLeaf)));
}

// A cell pointer with a high bit flipped points past its page, which SQLite's check finds; SQLite reads it within the
// page, where the cell still is, and so does the game, which sets the table aside and keeps every row.
TEST_F(ProgressDatabaseTest, ACellPointerWithAHighBitFlippedStillLeadsToItsRow) {
    launchToMenu();
    quit();
    giveEveryRowItsOwnValues(savePath("data.db"));
    writeSave("whole.db", readSave("data.db"));
    const auto pageSize = static_cast<std::size_t>(sql("PRAGMA page_size"));
    std::string damaged = readSave("data.db");
    // The first pointer of the table's one leaf, page 2, past its header of eight bytes.
    damaged[pageSize + 8] = static_cast<char>(damaged[pageSize + 8] ^ static_cast<char>(pageSize >> 8));
    writeSave("data.db", damaged);
    const std::string said = problemsOf([this] { launchToMenu(); });
    EXPECT_THAT(said, HasSubstr("out of range"));
    EXPECT_THAT(said, Not(HasSubstr("could not be read")));
    quit();
    EXPECT_EQ(keptAndEmptyRows(savePath("data.db"), savePath("whole.db")), std::pair(150, 0));
}

// Another program's column whose long values spill onto pages of their own: junk over such a page takes nothing of the
// game's values, which lie in the row's own cell, as SQLite reads them by each row's number.
TEST_F(ProgressDatabaseTest, JunkOverWhatAnotherProgramsColumnSpillsTakesNothingOfTheGamesValues) {
    constexpr int pageSize = 1024;
    launchToMenu();
    quit();
    giveEveryRowItsOwnValues(savePath("data.db"));
    std::int64_t spilled = 0;
    {
        SQLite::Database db(savePath("data.db").string(), SQLite::OPEN_READWRITE);
        db.exec(fmt::format("ALTER TABLE levelInfo ADD note TEXT; UPDATE levelInfo SET note = printf('%.3000c', 'x'); "
                            "PRAGMA page_size = {}; VACUUM",
                            pageSize));
        spilled = db.execAndGet("SELECT pageno FROM dbstat WHERE name = 'levelInfo' AND pagetype = 'overflow' LIMIT 1")
                      .getInt64();
    }
    writeSave("whole.db", readSave("data.db"));
    std::string damaged = readSave("data.db");
    damaged.replace(static_cast<std::size_t>(spilled - 1) * pageSize, pageSize, pageSize, '\x13');
    writeSave("data.db", damaged);
    EXPECT_THAT(problemsOf([this] { launchToMenu(); }),
                HasSubstr("data.db is damaged (levelInfo has a column \"note\" of its own); it is kept as "
                          "data.db.damaged-1\n"));
    quit();
    EXPECT_EQ(keptAndEmptyRows(savePath("data.db"), savePath("whole.db")), std::pair(150, 0));
}

/// Where each row of the table lies in the file: the row's number, and the offset in the file just past its cell, read
/// from each leaf's pointers to its cells as SQLite's file format lays them out. The game's rows never overflow.
std::map<std::int64_t, std::size_t> cellEnds(const fs::path& file) {
    const std::string bytes = [&file] {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }();
    const auto byte = [&bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes.at(at)); };
    const auto varint = [&byte](std::size_t& at) {
        std::uint64_t value = 0;
        for (int length = 0; length < 9; ++length) {
            const std::uint8_t next = byte(at++);
            if (length == 8)
                return (value << 8) | next;
            value = (value << 7) | (next & 0x7f);
            if ((next & 0x80) == 0)
                break;
        }
        return value;
    };
    SQLite::Database db("file:" + file.string() + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    const auto pageSize = static_cast<std::size_t>(db.execAndGet("PRAGMA page_size").getInt());
    std::map<std::int64_t, std::size_t> ends;
    SQLite::Statement leaves(db, "SELECT pageno FROM dbstat WHERE name = 'levelInfo' AND pagetype = 'leaf'");
    while (leaves.executeStep()) {
        const std::size_t page = (static_cast<std::size_t>(leaves.getColumn(0).getInt64()) - 1) * pageSize;
        const std::size_t header = page == 0 ? 100 : page;
        const std::size_t cells = byte(header + 3) << 8 | byte(header + 4);
        for (std::size_t cell = 0; cell < cells; ++cell) {
            const auto pointer =
                static_cast<std::size_t>(byte(header + 8 + 2 * cell) << 8 | byte(header + 9 + 2 * cell));
            std::size_t at = page + pointer;
            const std::uint64_t payload = varint(at);
            const auto rowid = static_cast<std::int64_t>(varint(at));
            EXPECT_LE(payload, pageSize - 35) << "a row of the game's overflows";
            ends[rowid] = at + payload;
        }
    }
    return ends;
}

// A copy or a download cut off leaves a table without its last bytes, which SQLite would read as zeros: the launch sets
// it aside as damaged, and the table made anew takes every row whose cell lies wholly in what is left, and nothing of
// the others. Where a row lies is read from the file's pages, apart from the game's reading.
TEST_F(ProgressDatabaseTest, ATableCutShortGivesEveryRowThatLiesWhollyInItToTheTableMadeAnew) {
    struct Cut {
        int pageSize;
        std::size_t bytes;
        /// Rows of no level of the game, written in no order after the game's, so that the pages of the tree lie
        /// anywhere in the file and a cut may take one that leads to leaves before it.
        int othersRows = 0;
    };
    const Cut cuts[] = {{4096, 1},    {4096, 2},           {4096, 4},           {4096, 51},
                        {4096, 200},  {4096, 1000},        {1024, 33},          {1024, 1024},
                        {1024, 1500}, {512, 10'000, 2000}, {512, 20'000, 2000}, {512, 35'000, 2000}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(
            fmt::format("pages of {} bytes, cut by {}, {} other rows", cut.pageSize, cut.bytes, cut.othersRows));
        launchToMenu();
        quit();
        giveEveryRowItsOwnValues(savePath("data.db"));
        {
            // As play leaves the table: some rows moved by a later write that made them longer.
            SQLite::Database db(savePath("data.db").string(), SQLite::OPEN_READWRITE);
            db.exec(fmt::format("PRAGMA page_size = {}; VACUUM; UPDATE levelInfo SET levelTime = 100000000 + id WHERE "
                                "id % 3 = 0",
                                cut.pageSize));
            SQLite::Transaction once(db);
            SQLite::Statement other(db,
                                    "INSERT INTO levelInfo (id, levelNo, GameMode, totalRetry) VALUES (?, ?, 1, 1)");
            for (int row = 0; row < cut.othersRows; ++row) {
                other.bind(1, 1000 + (row * 7919) % 100'000);
                other.bind(2, 1000 + row);
                other.exec();
                other.reset();
            }
            once.commit();
        }
        const std::string whole = readSave("data.db");
        writeSave("whole.db", whole);
        const std::size_t left = whole.size() - cut.bytes;
        int wholly = 0;
        // Of the game's levels, whose rows are the first 150.
        for (const auto& [rowid, end] : cellEnds(savePath("whole.db")))
            wholly += rowid <= 150 && end <= left ? 1 : 0;
        // Without other rows the cut takes some of the game's; with them, it may take only pages that lead to them.
        if (cut.othersRows == 0) {
            ASSERT_LT(wholly, 150);
        }
        writeSave("data.db", whole.substr(0, left));
        const std::string said = problemsOf([this] { launchToMenu(); });
        EXPECT_THAT(said, HasSubstr("data.db is damaged (it lacks bytes of its pages, as a file cut short does); it is "
                                    "kept as data.db.damaged-1"));
        expectOneRowALevel();
        quit();
        EXPECT_EQ(keptAndEmptyRows(savePath("data.db"), savePath("whole.db")), std::pair(wholly, 150 - wholly));
        if (wholly < 150) {
            EXPECT_THAT(said,
                        HasSubstr(fmt::format("; the rows of {} levels could not be read from it", 150 - wholly)));
        } else {
            EXPECT_THAT(said, Not(HasSubstr("could not be read")));
        }
        fs::remove_all(savePath(""));
        fs::create_directories(savePath(""));
    }
}

// Another program puts in the table's place a view whose rows take without end, in time or in memory: the game reads it
// within bounds, keeps what it read, says where it stopped, and goes on.
TEST_F(ProgressDatabaseTest, AnotherProgramsViewIsReadWithinBoundsOfTimeAndMemory) {
    struct View {
        std::string name;
        std::string rows;
        std::string said;
        /// Level 5's row, as the table made anew takes it.
        std::string kept;
    };
    const std::string counting = "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n) SELECT 1 AS "
                                 "GameMode, 1 + x % 110 AS levelNo, ";
    const View views[] = {
        {"values far too long", counting + "length(randomblob(800000000)) AS totalRetry FROM n LIMIT 40",
         "; no result could be read from it, as it holds a value far longer than any of a table of results",
         "0, 0, 0, 0, 0"},
        {"rows without end", counting + "7 AS totalRetry FROM n",
         "; the game read it only in part, as reading it took more than a second", "7, 0, 0, 0, 0"},
        {"rows that fill the memory", counting + "7 AS totalRetry, randomblob(60000) AS note FROM n ORDER BY random()",
         "; no result could be read from it, as reading it took more memory than a table of results needs",
         "0, 0, 0, 0, 0"},
        // One call that SQLite can't stop, however short the value that it may make.
        {"a value that takes seconds to make",
         counting + "length(printf('%.*c', 2000000000, 'x')) AS totalRetry FROM n",
         "; no result could be read from it, as it makes its rows with a function that can take far longer than a "
         "second",
         "0, 0, 0, 0, 0"},
    };
    const sqlite3_int64 heapLimit = sqlite3_hard_heap_limit64(-1);
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        launchToMenu();
        quit();
        change("DROP TABLE levelInfo; CREATE VIEW levelInfo AS " + view.rows);
        EXPECT_THAT(
            problemsOf([this] { launchToMenu(); }),
            HasSubstr("data.db is damaged (it holds the view \"levelInfo\", which the game did not make); it is "
                      "kept as data.db.damaged-1" +
                      view.said));
        expectOneRowALevel();
        EXPECT_EQ(shownRow(5), view.kept);
        EXPECT_EQ(sqlite3_hard_heap_limit64(-1), heapLimit);
        quit();
        fs::remove_all(savePath(""));
        fs::create_directories(savePath(""));
    }
}

// A file that SQLite can't use as it stands, by a byte of its header or as no table at all, goes aside with the rows
// that can be read of it, and the launch goes on as any other: its win is kept, and the next launch finds nothing
// amiss.
TEST_F(ProgressDatabaseTest, ATableThatSqliteCantUseAsItStandsIsSetAsideWithItsRows) {
    struct Fault {
        std::string name;
        std::function<void(const fs::path&)> make;
        std::string reason;
        /// Level 1's row, as the table made anew takes it.
        std::string kept;
    };
    const auto byteAt = [](std::streamoff offset, char byte) {
        return [=](const fs::path& file) { overwriteAt(file, offset, std::string(1, byte)); };
    };
    const Fault faults[] = {
        {"a schema of another format", byteAt(47, 9), "its schema is of a format that SQLite doesn't know",
         "1, 1234, 2, 30, 30"},
        {"a version that the game can't write", byteAt(18, 3),
         "it is of a version of SQLite's format that the game can't write", "1, 1234, 2, 30, 30"},
        {"a version that the game can't read", byteAt(19, 3),
         "it is of a version of SQLite's format that the game can't read", "1, 1234, 2, 30, 30"},
        {"one byte", [](const fs::path& file) { fs::resize_file(file, 1); }, "file is not a database", "0, 0, 0, 0, 0"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        launchToMenu();
        win(1, 1234, 2, 30s);
        quit();
        fault.make(savePath("data.db"));
        const std::string said = problemsOf([this] {
            launchToMenu();
            win(2, 2000, 3, 20s);
            quit();
        });
        EXPECT_THAT(said,
                    HasSubstr(fmt::format("data.db is damaged ({}); it is kept as data.db.damaged-1", fault.reason)));
        EXPECT_EQ(lostAtQuit(), std::nullopt);
        EXPECT_EQ(storedRow(1), fault.kept);
        EXPECT_EQ(storedRow(2), "1, 2000, 3, 20, 20");
        EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
        quit();
        fs::remove_all(savePath(""));
        fs::create_directories(savePath(""));
    }
}

// However much another program adds to the file, SQLite never parses more of it than a table of results can hold: the
// file goes aside before it does, and every row of the game's still comes into the table made anew.
TEST_F(ProgressDatabaseTest, AFileFarLongerThanATableOfResultsGoesAsideBeforeSqliteParsesItAndKeepsTheRows) {
    struct Addition {
        std::string name;
        std::string statements;
        std::string reason;
    };
    std::string tables;
    for (int table = 0; table < 200; ++table)
        tables += fmt::format("CREATE TABLE other{} (x);", table);
    std::string triggers;
    for (int trigger = 0; trigger < 2000; ++trigger)
        triggers += fmt::format("CREATE TRIGGER logs{} AFTER UPDATE ON levelInfo BEGIN SELECT 1; END;", trigger);
    const Addition additions[] = {
        {"200 tables beside the game's", tables, "its schema is far longer than that of a table of results"},
        {"2000 triggers", triggers, "its schema is far longer than that of a table of results"},
        {"a value of 2 MB", "CREATE TABLE notes (note); INSERT INTO notes VALUES (zeroblob(2000000))",
         "it is far larger than a table of results can be"},
    };
    for (const Addition& addition : additions) {
        SCOPED_TRACE(addition.name);
        launchToMenu();
        quit();
        giveEveryRowItsOwnValues(savePath("data.db"));
        writeSave("whole.db", readSave("data.db"));
        change(addition.statements);
        const std::string said = problemsOf([this] { launchToMenu(); });
        EXPECT_THAT(said, HasSubstr(fmt::format("data.db is damaged ({}); it is kept as data.db.damaged-1\n",
                                                addition.reason)));
        expectOneRowALevel();
        quit();
        EXPECT_EQ(keptAndEmptyRows(savePath("data.db"), savePath("whole.db")), std::pair(150, 0));
        fs::remove_all(savePath(""));
        fs::create_directories(savePath(""));
    }
}

// A table set aside is read as SQLite reads it, with the commits of its log.
TEST_F(ProgressDatabaseTest, ATableSetAsideIsReadWithItsLog) {
    launchToMenu();
    win(5, 1234, 2, 30s);
    quit();
    {
        // As an earlier version left it, in the log's mode, with a commit that is only in the log.
        SQLite::Database db(savePath("data.db").string(), SQLite::OPEN_READWRITE);
        db.exec("PRAGMA journal_mode = WAL; CREATE INDEX byMode ON levelInfo (GameMode); UPDATE levelInfo SET "
                "levelScore = 9999 WHERE GameMode = 1 AND levelNo = 5");
        sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    EXPECT_THAT(problemsOf([this] { launchToMenu(); }),
                HasSubstr("data.db is damaged (it holds the index \"byMode\", which the game did not make)"));
    EXPECT_EQ(storedRow(5), "1, 9999, 2, 30, 30");
}

// A folder whose name reads as part of an address, as one named "scores?mode=memory" does, still leads to the file.
TEST(ReadableRowsTest, AFileIsReadWhereverItsFolderIsAndWhateverItIsNamed) {
    const TemporaryDirectory temporary;
    const fs::path folder = temporary.path() / "scores?mode=memory#1%41";
    fs::create_directories(folder);
    {
        SQLite::Database db((folder / "data.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(createLevelTable() + "INSERT INTO levelInfo (levelNo, GameMode, levelScore) VALUES (5, 1, 1234)");
    }
    const ReadableRows readable = readableRows(folder / "data.db");
    ASSERT_EQ(readable.rows.size(), 1U);
    EXPECT_EQ(readable.rows.begin()->second.levelScore, 1234);
    EXPECT_EQ(readable.said(), "");
}

// A file's times are compared whole, whatever the year that another program gave them.
TEST_F(ProgressDatabaseTest, ATableWrittenFarInTheFutureIsUsedAsAnyOther) {
    launchToMenu();
    win(1, 1234, 2, 30s);
    quit();
    // 2300-01-01, past what 64 bits of nanoseconds hold.
    const std::array<timespec, 2> times{timespec{.tv_sec = 10'413'792'000, .tv_nsec = 0},
                                        timespec{.tv_sec = 10'413'792'000, .tv_nsec = 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, savePath("data.db").c_str(), times.data(), 0), 0);
    EXPECT_EQ(problemsOf([this] {
                  launchToMenu();
                  game().progress.recordStart(GameMode::Classic, 1);
                  finishWrites();
              }),
              "");
    EXPECT_EQ(storedRow(1), "2, 1234, 2, 30, 30");
}

// As another program's crash leaves it, or the game's own as it made the table.
TEST_F(ProgressDatabaseTest, AnEmptyTableAtTheLaunchIsSaidAndMadeAnew) {
    writeSave("data.db", "");
    EXPECT_EQ(problemsOf([this] { launchToMenu(); }),
              fmt::format("quobble: {} is empty, as a program cut short as it made it leaves it; the game makes it "
                          "anew\n",
                          savePath("data.db").string()));
    expectOneRowALevel();
    quit();
    EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
}

TEST_F(ProgressDatabaseTest, AMissingColumnOfResultsIsAddedAndTheRestKept) {
    launchToMenu();
    game().progress.recordFinish(GameMode::Classic, 5, 1234, 2, 1s);
    quit();
    sql("ALTER TABLE levelInfo DROP COLUMN totalStar");
    EXPECT_EQ(problemsOf([this] { launchToMenu(); }),
              "quobble: " + savePath("data.db").string() +
                  ": levelInfo lacked the column \"totalStar\", which is added, 0 in every row\n");
    EXPECT_EQ(game().progress.level(GameMode::Classic, 5).levelScore, 1234);
    EXPECT_EQ(sql("SELECT count(*) FROM levelInfo WHERE totalStar = 0"), 150);
    EXPECT_FALSE(hasSave("data.db.damaged-1"));
    EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
}

} // namespace
} // namespace quobble
