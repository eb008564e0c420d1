#include "desktop/documents.h"
#include "support/kill_points.h"
#include "support/level_test.h"

namespace quobble {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

/// Level 20 of the classic mode, whose win opens the second stage, killed as it is won.
class AWinKilled : public LevelTest {
protected:
    /// What a launch finds of what the win changes.
    struct Found {
        /// Level 20's stars, score, best time and time, which go together.
        std::tuple<int, int, seconds, seconds> finish;
        /// How far the first two stages are open.
        std::pair<int, int> unlock;
        int highScore = 0;

        bool operator==(const Found&) const = default;
        friend std::ostream& operator<<(std::ostream& stream, const Found& found) {
            const auto& [stars, score, best, time] = found.finish;
            return stream << stars << " stars, " << score << " points, " << best.count() << " s best of "
                          << time.count() << " s; stages open to " << found.unlock.first << " and "
                          << found.unlock.second << "; high score " << found.highScore;
        }
    };

    /// A player who has come to level 20 and given it up once.
    void arrive() {
        toMenu();
        game().saves.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(1, 19); });
        game().progress.recordStart(GameMode::Classic, 20);
        game().progress.recordTime(GameMode::Classic, 20, 300s);
        quit();
        fs::copy(host().documentsDirectory(), arrived_.path(), fs::copy_options::recursive);
    }

    void arriveAgain() {
        fs::remove_all(host().documentsDirectory());
        fs::copy(arrived_.path(), host().documentsDirectory(), fs::copy_options::recursive);
    }

    Found launchAndLook() {
        toMenu();
        const LevelInfo row = game().progress.level(GameMode::Classic, 20);
        const StageProgress progress = game().saves.stageProgress(GameMode::Classic).read();
        const Found found{.finish = {row.totalStar, row.levelScore, row.levelBestTime, row.levelTime},
                          .unlock = {progress.level(1), progress.level(2)},
                          .highScore = game().saves.profile().read().highScore};
        quit();
        return found;
    }

private:
    void toMenu() {
        launch();
        if (!waitUntil([this] { return sceneName() == "menu"; }))
            throw std::runtime_error("the game stays at " + sceneName());
    }

    TemporaryDirectory arrived_;
};

// The finish goes into the table in one write, and the unlock and the high score only after it.
TEST_F(AWinKilled, AtAnyCallLeavesAllOfItsFinishOrNoneAndNothingElseWithoutIt) {
    arrive();
    const auto start = [this] {
        play("level20");
        wait(20s);
        wasteBall();
    };
    const auto finish = [this] { win(); };
    std::vector<Found> launches;
    for (int call = 1;; ++call) {
        SCOPED_TRACE(testing::Message() << "killed at call " << call);
        arriveAgain();
        const bool killed = killBeforeCall(call, finish, start);
        launches.push_back(launchAndLook());
        EXPECT_EQ(launchAndLook(), launches.back()) << "at the second launch";
        if (!killed)
            break;
        ASSERT_LT(call, 500) << "the win never ends";
    }

    // Killed before its first call, the win left nothing; not killed, all.
    const Found& none = launches.front();
    const Found& all = launches.back();
    ASSERT_NE(none.finish, all.finish);
    ASSERT_NE(none.unlock, all.unlock);
    ASSERT_NE(none.highScore, all.highScore);
    for (std::size_t call = 1; call <= launches.size(); ++call) {
        const Found& found = launches[call - 1];
        SCOPED_TRACE(testing::Message() << "killed at call " << call << ", found " << found);
        const bool finished = found.finish == all.finish;
        EXPECT_TRUE(finished || found.finish == none.finish);
        EXPECT_TRUE(found.unlock == none.unlock || (finished && found.unlock == all.unlock));
        EXPECT_TRUE(found.highScore == none.highScore || (finished && found.highScore == all.highScore));
    }
}

} // namespace
} // namespace quobble
