#include "core/core_test.h"
#include "core/saves/progress_reset.h"
#include "support/kill_points.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace quobble {
namespace {

constexpr std::array seasonFiles{"halloween-data.txt", "halloween-data1.txt", "christmas-data.txt",
                                 "christmas-data1.txt"};

class ProgressResetTest : public CoreTest {
protected:
    /// What a launch finds of the progress that `makeProgress` made.
    enum class Found { All, None, Part };

    /// Progress in every file and in the table, and power-ups that a reset must keep. The game is closed after.
    void makeProgress() {
        if (!isRunning())
            launchToMenu();
        giveStars(10);
        const SaveFiles& saves = game().saves;
        saves.items().update([](Items& items) {
            items.tinyBomb = 9;
            items.hintTip = 1;
        });
        saves.profile().update([](Profile& profile) { profile.highScore = 777; });
        saves.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(1, 4); });
        for (const GameMode season : seasons)
            saves.enterSeason(season);
        quit();
        itemsMade = itemsWithoutTheirDate();
    }

    /// The menu stamps the date into the item file at every launch.
    nlohmann::json itemsWithoutTheirDate() {
        nlohmann::json items = savedJson("quobble-data.txt");
        items.erase("currDate");
        return items;
    }

    Found launchAndLook() {
        launchToMenu();
        const SaveFiles& saves = game().saves;
        EXPECT_EQ(itemsWithoutTheirDate(), itemsMade);
        EXPECT_FALSE(hasSave("reset-progress.pending"));
        const int level = saves.stageProgress(GameMode::Classic).read().level(1);
        const int highScore = saves.profile().read().highScore;
        const int stars = sql("SELECT sum(totalStar) FROM levelInfo");
        const auto seasonsKept = std::ranges::count_if(seasonFiles, [this](const char* file) { return hasSave(file); });
        if (level == 4 && highScore == 777 && stars == 10 && seasonsKept == std::ssize(seasonFiles))
            return Found::All;
        const bool tableIsNew = sql("SELECT count(*) FROM levelInfo WHERE totalRetry = 0 AND totalStar = 0") == 150;
        if (level == 0 && highScore == 0 && tableIsNew && seasonsKept == 0 && saves.profile().read().gamePlayed == 1)
            return Found::None;
        return Found::Part;
    }

    nlohmann::json itemsMade;
};

TEST_F(ProgressResetTest, AResetKilledAtAnyCallLeavesAllOfTheProgressOrNone) {
    const std::filesystem::path folder = host().documentsDirectory();
    const auto reset = [&folder] {
        const SaveFiles saves(folder);
        ProgressDatabase progress(folder);
        resetAllProgress(saves, progress);
    };
    std::map<Found, int> outcomes;
    for (int call = 1; call < 1000; ++call) {
        SCOPED_TRACE(testing::Message() << "killed at call " << call);
        makeProgress();
        const bool killed = killBeforeCall(call, reset);
        const Found found = launchAndLook();
        if (!killed) {
            EXPECT_EQ(found, Found::None);
            break;
        }
        EXPECT_NE(found, Found::Part);
        ++outcomes[found];
    }
    EXPECT_GT(outcomes[Found::All], 0);
    EXPECT_GT(outcomes[Found::None], 5);
}

/// Another program that writes to the table, and keeps others from writing until it lets go.
class BusyTable {
public:
    explicit BusyTable(const std::filesystem::path& file) : db_(file.string(), SQLite::OPEN_READWRITE) {
        db_.exec("BEGIN IMMEDIATE");
    }
    BusyTable(const BusyTable&) = delete;
    BusyTable& operator=(const BusyTable&) = delete;
    ~BusyTable() {
        if (letGo_.joinable())
            letGo_.join();
        else
            db_.exec("COMMIT");
    }

    void letGoAfter(Duration time) {
        letGo_ = std::thread([this, time] {
            std::this_thread::sleep_for(time);
            db_.exec("COMMIT");
        });
    }

private:
    SQLite::Database db_;
    std::thread letGo_;
};

TEST_F(ProgressResetTest, ATableThatStaysBusyLeavesAllOfTheProgressAndSaysSo) {
    for (const bool letsGo : {true, false}) {
        SCOPED_TRACE(letsGo ? "lets go" : "stays busy");
        makeProgress();
        open("options");
        {
            BusyTable other(savePath("data.db"));
            if (letsGo)
                other.letGoAfter(1s);
            tapOn("reset-but.png");
            answer(2);
        }
        if (letsGo) {
            EXPECT_EQ(sceneName(), "loadmenu");
            quit();
            EXPECT_EQ(launchAndLook(), Found::None);
            continue;
        }
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->title, "Reset Failed!!");
        EXPECT_THAT(alert()->message, testing::HasSubstr("Nothing Was Removed"));
        answer(1);
        EXPECT_EQ(sceneName(), "options");
        EXPECT_FALSE(hasSave("reset-progress.pending"));
        // And the next launches keep it, with what was played since.
        quit();
        EXPECT_EQ(launchAndLook(), Found::All);
        quit();
        EXPECT_EQ(launchAndLook(), Found::All);
    }
}

TEST_F(ProgressResetTest, AResetCutShortThatCantBeFinishedStopsTheLaunchAndChangesNothing) {
    makeProgress();
    writeSave("reset-progress.pending", "");
    {
        const BusyTable other(savePath("data.db"));
        const std::string problems = problemsOf([this] {
            EXPECT_THAT([this] { launch(); },
                        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("can't finish the reset")));
        });
        EXPECT_THAT(problems, testing::HasSubstr("database is locked"));
        EXPECT_TRUE(hasSave("reset-progress.pending"));
        EXPECT_EQ(savedJson("game-data.txt").at("highScore"), 777);
    }
    quit();
    EXPECT_EQ(launchAndLook(), Found::None);
}

} // namespace
} // namespace quobble
