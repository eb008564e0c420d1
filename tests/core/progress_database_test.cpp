#include "core/core_test.h"
#include "core/saves/saved_text.h"

#include <fmt/format.h>

namespace quobble {
namespace {

using testing::HasSubstr;

class ProgressDatabaseTest : public CoreTest {
protected:
    void expectOneRowALevel() {
        EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 150);
        EXPECT_EQ(sql("SELECT count(DISTINCT GameMode * 1000 + levelNo) FROM levelInfo WHERE GameMode BETWEEN 1 AND 3 "
                      "AND levelNo BETWEEN 1 AND iif(GameMode = 1, 110, 20)"),
                  150);
        EXPECT_EQ(game().saves.profile().read().tableCreate, 5);
    }
};

TEST_F(ProgressDatabaseTest, TheFirstMenuMakesEmptyRowsInOrder) {
    launchToMenu();
    expectOneRowALevel();
    EXPECT_EQ(sql("SELECT sum(totalRetry + levelScore + levelTime + levelBestTime + totalStar) FROM levelInfo"), 0);
    EXPECT_EQ(sql("SELECT id FROM levelInfo WHERE levelNo = 1 AND GameMode = 3"), 131);
}

TEST_F(ProgressDatabaseTest, EveryOlderLayoutIsCompletedAndKeepsItsResults) {
    const std::pair<int, std::string> layouts[] = {
        {4, "levelNo > 100"},
        {3, "levelNo > 80"},
        {2, "levelNo > 80 OR GameMode = 3"},
        {0, "levelNo > 80 OR GameMode > 1"},
    };
    launchToMenu();
    game().progress.recordResult(GameMode::Classic, 80, 1234, 2);
    for (const auto& [tableCreate, missingRows] : layouts) {
        SCOPED_TRACE(tableCreate);
        quit();
        sql("DELETE FROM levelInfo WHERE " + missingRows);
        if (tableCreate == 0)
            sql("ALTER TABLE levelInfo DROP COLUMN GameMode");
        writeSave("game-data.txt", fmt::format(R"({{"tableCreate": {}}})", tableCreate));

        launchToMenu();
        expectOneRowALevel();
        EXPECT_EQ(game().progress.level(GameMode::Classic, 80).levelScore, 1234);
    }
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

TEST_F(ProgressDatabaseTest, AFailedStatementIsReportedAndPlayGoesOn) {
    launchToMenu();
    sql("DROP TABLE levelInfo");
    EXPECT_THAT(problemsOf([this] { open("options"); }), HasSubstr("no such table"));
    EXPECT_THAT(texts(), testing::ElementsAre("0", "0", "0", "00:00:00"));
}

TEST_F(ProgressDatabaseTest, KeepsLevelsAndModesApart) {
    launchToMenu();
    ProgressDatabase& progress = game().progress;
    progress.recordResult(GameMode::Classic, 20, 100, 1);
    progress.recordResult(GameMode::Classic, 21, 200, 2);
    progress.recordResult(GameMode::Halloween, 20, 400, 3);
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
            progress.recordResult(GameMode::Classic, level, 2500, 3);
            progress.recordTime(GameMode::Classic, level, 40s, true);
        });
    }

    int storedStars() { return sql(fmt::format("SELECT totalStar FROM levelInfo WHERE levelNo = {}", level)); }

    /// What the screens read of the level after playOnce and winWhileBusy.
    void expectWon() {
        ProgressDatabase& progress = game().progress;
        const LevelInfo row = progress.level(GameMode::Classic, level);
        EXPECT_EQ(row.totalRetry, 2);
        EXPECT_EQ(row.levelScore, 2500);
        EXPECT_EQ(row.totalStar, 3);
        EXPECT_EQ(row.levelTime, 70s);
        EXPECT_EQ(row.levelBestTime, 40s);
        EXPECT_EQ(progress.totals(GameMode::Classic, 1, 20).stars, 3);
        EXPECT_EQ(progress.playedTotals(GameMode::Classic).score, 2500);
        EXPECT_EQ(progress.playedTotals().completed, 1);
    }

    /// A start and an attempt of 30 seconds, before the table is held.
    void playOnce() {
        launchToMenu();
        game().progress.recordStart(GameMode::Classic, level);
        game().progress.recordTime(GameMode::Classic, level, 30s, false);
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

    const std::pair<std::string, std::string> files[] = {
        {"not a list", "waiting-results.txt is damaged"},
        {R"([{"GameMode": 1, "levelNo": 111, "totalRetry": 1, "levelScore": 9, "totalStar": 1, "levelTime": 1,
             "levelBestTime": 1},
            {"GameMode": 1, "levelNo": 12, "totalRetry": 5, "levelScore": 900, "totalStar": 2, "levelTime": 100,
             "levelBestTime": 50}])",
         "1 results that no play could make are left out"},
    };
    for (const auto& [content, problem] : files) {
        SCOPED_TRACE(content);
        writeSave("waiting-results.txt", content);
        EXPECT_THAT(problemsOf([this] { launchToMenu(); }), HasSubstr(problem));
        EXPECT_FALSE(hasSave("waiting-results.txt"));
        quit();
    }
    EXPECT_TRUE(hasSave("waiting-results.txt.damaged-1"));
    EXPECT_EQ(storedStars(), 2);
    EXPECT_EQ(sql("SELECT sum(levelScore) FROM levelInfo"), 900);
}

} // namespace
} // namespace quobble
