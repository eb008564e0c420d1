#include "core/core_test.h"

#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

namespace quobble {
namespace {

using nlohmann::json;
using testing::HasSubstr;

class SaveFilesTest : public CoreTest {
protected:
    SaveFiles saves{host().documentsDirectory()};
};

json stages(const std::vector<int>& levels) {
    json records = json::array();
    for (const int level : levels)
        records.push_back({{"level", level}});
    return records;
}

TEST_F(SaveFilesTest, TheFirstLaunchCreatesThemAndTheSecondIsCounted) {
    launchToMenu();
    json profile = R"({"highScore": 0, "gamePlayed": 1, "tableCreate": 5, "musicMute": 0, "soundMute": 0,
                       "levelFailCount": 0})"_json;
    EXPECT_EQ(savedJson("game-data.txt"), profile);
    EXPECT_EQ(savedJson("data.txt"), stages({0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(savedJson("quobble-data.txt"),
              R"({"shareDate": 0, "slotDate": 0, "slotDateOs": 0, "currDate": "2024-06-15 12:00:00", "metalBall": 1,
                  "bouncyBall": 2, "tinyBomb": 2, "twCount": 0, "mailCount": 0, "fbLikeCount": 0, "fbCount": 0,
                  "season": 1, "hintTip": 0})"_json);

    open("menu");
    launchToMenu();
    profile["gamePlayed"] = 2;
    EXPECT_EQ(savedJson("game-data.txt"), profile);
}

TEST_F(SaveFilesTest, OlderProgressGainsTheNewEpisodes) {
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {
        {{20, 40, 60, 80, 80}, {20, 40, 60, 80, 81, 80, 80}},
        {{20, 40, 0, 0, 0}, {20, 40, 0, 0, 0, 0, 0}},
        {{20, 40, 60, 80, 100, 0}, {20, 40, 60, 80, 100, 101, 0}},
        {{20, 40, 60, 80, 95, 0}, {20, 40, 60, 80, 95, 0, 0}},
        {{20, 23}, {20, 23}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& [before, after] : cases) {
        writeSave("data.txt", stages(before).dump());
        saves.prepare();
        EXPECT_EQ(savedJson("data.txt"), stages(after));
    }
}

TEST_F(SaveFilesTest, AShortProgressListGrowsWhenNeededAndKeepsItsOtherKeys) {
    writeSave("data.txt", R"([{"level": 20, "note": "mine"}])");
    const auto file = saves.stageProgress(GameMode::Classic);
    EXPECT_EQ(file.read().level(3), 0);
    file.update([](StageProgress& progress) {
        progress.raise(3, 41);
        progress.raise(1, 7);
    });
    EXPECT_EQ(savedJson("data.txt"), R"([{"level": 20, "note": "mine"}, {"level": 0}, {"level": 41}])"_json);
}

TEST_F(SaveFilesTest, MissingKeysAreAddedAndUnknownOnesSurvive) {
    writeSave("game-data.txt", R"({"gamePlayed": 4, "musicMute": 1, "soundMute": 1, "extra": [1, "two"]})");
    writeSave("quobble-data.txt", R"({"slotDate": "2024-02-29 23:59:59", "metalBall": 9, "extra": {}})");
    launchToMenu();

    EXPECT_EQ(savedJson("game-data.txt"), R"({"highScore": 0, "gamePlayed": 5, "tableCreate": 5, "musicMute": 1,
                                              "soundMute": 1, "levelFailCount": 0, "extra": [1, "two"]})"_json);
    const json items = savedJson("quobble-data.txt");
    EXPECT_EQ(items.at("slotDateOs"), "2024-02-29 23:59:59");
    EXPECT_EQ(items.at("metalBall"), 9);
    EXPECT_EQ(items.at("tinyBomb"), 2);
    EXPECT_EQ(items.at("extra"), json::object());
}

TEST_F(SaveFilesTest, ADamagedFileIsMovedAsideAndTheOthersAreUntouched) {
    const std::pair<std::string, std::string> cases[] = {
        {"game-data.txt", ""},
        {"game-data.txt", R"({"highScore": 12)"},
        {"game-data.txt", "null"},
        {"game-data.txt", R"({"musicMute": 7})"},
        {"game-data.txt", R"({"gamePlayed": 1e99})"},
        {"data.txt", "{}"},
        {"data.txt", "[1, 2, 3, 4, 5]"},
        {"quobble-data.txt", R"({"metalBall": "many"})"},
        {"quobble-data.txt", R"({"slotDate": "2023-02-29 10:00:00"})"},
        {"halloween-data.txt", "\xff\xfe"},
        {"halloween-data1.txt", "[]"},
    };
    const auto prepare = [this] {
        saves.prepare();
        saves.prepareSeason(GameMode::Halloween);
    };
    writeSave("christmas-data.txt", R"([ {"level": 9} ])");
    std::map<std::string, int> damages;
    for (const auto& [file, content] : cases) {
        SCOPED_TRACE(testing::Message() << file << ": " << content);
        writeSave(file, content);
        EXPECT_THAT(problemsOf(prepare), HasSubstr(file + " is damaged"));
        EXPECT_EQ(readSave(file + ".damaged-" + std::to_string(++damages[file])), content);
        EXPECT_TRUE(hasSave(file));
        EXPECT_EQ(problemsOf(prepare), "");
    }
    EXPECT_EQ(readSave("christmas-data.txt"), R"([ {"level": 9} ])");
}

TEST_F(SaveFilesTest, AWriteThatFailsHalfwayIsReportedAndLeavesTheOldFile) {
    writeSave("quobble-data.txt", json{{"padding", std::string(8000, 'x')}}.dump());
    const std::string before = readSave("quobble-data.txt");
    const std::string problems = problemsOf([this] {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit fullDisk{.rlim_cur = 4000, .rlim_max = usual.rlim_max};
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &fullDisk);
        saves.items().update([](Items& items) { ++items.tinyBomb; });
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, handler);
    });
    EXPECT_THAT(problems, HasSubstr("can't save"));
    EXPECT_EQ(readSave("quobble-data.txt"), before);
}

TEST_F(SaveFilesTest, AProcessKilledWhileSavingLeavesWholeFiles) {
    const auto countOn = [](Items& items) { items.bouncyBall = items.tinyBomb = items.tinyBomb + 1; };
    saves.prepare();
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            for (;;)
                saves.items().update(countOn);
        }
        std::this_thread::sleep_for(round * 400us);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const json items = savedJson("quobble-data.txt");
        EXPECT_EQ(items.at("bouncyBall"), items.at("tinyBomb"));
    }
}

TEST_F(SaveFilesTest, ASeasonsFilesAreMadeOnTheFirstEntryAndLaterEntriesCounted) {
    saves.enterSeason(GameMode::Christmas);
    EXPECT_EQ(savedJson("christmas-data.txt"), stages({0}));
    EXPECT_EQ(savedJson("christmas-data1.txt"),
              R"({"skipCond": [0, 0], "skipCount": 1, "highScore": 0, "modePlayed": 1})"_json);
    EXPECT_FALSE(hasSave("halloween-data.txt"));

    saves.seasonRecord(GameMode::Christmas).update([](SeasonRecord& record) { record.skipCount = 0; });
    saves.enterSeason(GameMode::Christmas);
    EXPECT_EQ(savedJson("christmas-data1.txt"),
              R"({"skipCond": [0, 0], "skipCount": 0, "highScore": 0, "modePlayed": 2})"_json);
}

} // namespace
} // namespace quobble
