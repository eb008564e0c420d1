#include "core/core_test.h"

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

} // namespace
} // namespace quobble
