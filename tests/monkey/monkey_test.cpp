#include "engine/environment.h"
#include "monkey/monkey.h"
#include "support/level_test.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace quobble {
namespace {

constexpr int movesOnALevel = 200;
constexpr int movesElsewhere = 400;
/// On average, it is this many moves between two tries of the controls.
constexpr int movesBetweenTries = 60;

const std::set<std::string> popUps{"buy-tip",       "fulladPage",  "slots",
                                   "slots-remTime", "shareScreen", "shareScreen-remTime"};

/// `QUOBBLE_MONKEY_SEED` picks another run. Every scene gets moves of its own from it.
std::uint64_t seedFor(const std::string& scene) {
    const std::string chosen = environmentVariable("QUOBBLE_MONKEY_SEED");
    std::uint64_t seed = chosen.empty() ? 1 : std::stoull(chosen);
    for (const char letter : scene)
        seed = seed * 131 + static_cast<unsigned char>(letter);
    return seed;
}

/// Sets the monkey loose in a scene, and follows it wherever it goes from there.
class MonkeyTest : public LevelTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        host().seed = seedFor(GetParam());
        monkey.onReset = [this] { bests_.clear(); };
        settings.socialAppId = "monkey";
        // One scene in three starts from saves at the edge of what they may hold.
        if (const std::uint64_t seed = seedFor(GetParam()); seed % 3 == 0)
            writeExtremeSaves(static_cast<Edge>(seed / 3 % 3));
        open("menu");
        if (monkey.random().between(1, 4) > 1)
            becomeVeteran();
        if (popUps.contains(GetParam()))
            popUp(GetParam());
        else
            open(GetParam());
    }

    bool isInLevel() const { return dynamic_cast<Level*>(stage().scene()) != nullptr; }
    bool isIn(Phase wanted) const { return isInLevel() && phase() == wanted; }

    // ---- What holds after any move

    void checkSaves() {
        // Until the first menu has made them.
        if (game().gameLoad)
            return;
        const Items stock = items();
        EXPECT_GE(std::min({stock.bouncyBall, stock.metalBall, stock.tinyBomb}), 0);
        expectNoFall("classic high score", game().saves.profile().read().highScore);

        const GameMode mode = game().gameMode;
        const std::string name = levelSceneName(mode, game().currLevel);
        const LevelInfo row = recorded();
        expectNoFall(name + " score", row.levelScore);
        expectNoFall(name + " stars", row.totalStar);
        expectNoFall(name + " time", row.levelTime.count());
        expectNoFall("all scores", game().progress.playedTotals().score);

        const StageProgress progress = stageProgress();
        for (int stage = 1; stage <= totalStage; ++stage)
            expectNoFall(fmt::format("mode {} stage {}", static_cast<int>(mode), stage), progress.level(stage));
        if (isSeasonal(mode)) {
            EXPECT_GE(game().saves.seasonRecord(mode).read().skipCount, 0);
        }
    }

    void checkScreen() {
        for (const Node* node : nodes())
            EXPECT_TRUE(std::isfinite(node->x() + node->y() + node->rotation())) << node->name;
        for (const std::string& text : texts())
            EXPECT_EQ(text.find('-'), std::string::npos) << "a number below zero: " << text;
        if (popUpName().empty()) {
            EXPECT_TRUE(game().buttonActive && !game().fullAdFlag) << "a pop-up has left the buttons dead";
        }
        if (isIn(Phase::Playing) || isIn(Phase::Paused)) {
            EXPECT_EQ(stage().isPhysicsRunning(), isIn(Phase::Playing));
        }
    }

    void checkLoopingSounds() {
        for (int channel = 1; channel <= Audio::channelCount; ++channel) {
            const std::string sound = playingOn(channel);
            EXPECT_FALSE(sound == cannonMoveSound && !monkey.isTouching());
            EXPECT_FALSE(sound == "SlotMachineRolling.mp3" && popUpName() != "slots");
            EXPECT_FALSE(sound == backgroundSound && !game().sound.isMusicOn());
        }
    }

    // ---- What a sober player can still do

    void tryTheControls() {
        monkey.letGo();
        if (!isInLevel())
            return;
        closeOptions();
        if (isIn(Phase::Overlay)) {
            tapOn("taptocont-img.png");
            EXPECT_EQ(phase(), Phase::Playing);
        }
        if (isIn(Phase::Paused))
            tryResume();
        if (isIn(Phase::Playing))
            tryAim();
        if (isIn(Phase::Playing))
            tryPause();
        if (isInLevel() && hasEnded(phase()))
            tryLeaving();
    }

    Monkey monkey{*this, seedFor(GetParam())};

private:
    /// Where the saves start from.
    enum class Edge { AtTop, JustPast, LargestNumber };

    /// Saves with every count at the most that play can leave there, or one past it, which the game reads as of no use,
    /// or every number at the largest that any count may hold, far past the last level of a stage.
    void writeExtremeSaves(Edge edge) {
        using nlohmann::json;
        const int past = edge == Edge::JustPast ? 1 : 0;
        const int top = largestSavedNumber + past;
        writeSave("game-data.txt", json{{"highScore", top},
                                        {"gamePlayed", top},
                                        {"tableCreate", ProgressDatabase::currentLayout},
                                        {"musicMute", 2 + past},
                                        {"soundMute", past},
                                        {"levelFailCount", top}}
                                       .dump());
        json items{{"season", 2 + past}, {"hintTip", top}, {"rateUs", 1 + past}};
        for (const char* count :
             {"metalBall", "bouncyBall", "tinyBomb", "twCount", "mailCount", "fbLikeCount", "fbCount"})
            items[count] = top;
        writeSave("quobble-data.txt", items.dump());
        for (const GameMode mode : allModes) {
            json stages = json::array();
            for (int stage = 1; stage <= stageCount(mode); ++stage) {
                const int level = edge == Edge::LargestNumber ? largestSavedNumber : mostStageLevel(mode, stage) + past;
                stages.push_back({{"level", level}});
            }
            const std::string prefix = mode == GameMode::Halloween   ? "halloween-"
                                       : mode == GameMode::Christmas ? "christmas-"
                                                                     : "";
            writeSave(prefix + "data.txt", stages.dump());
            if (isSeasonal(mode)) {
                writeSave(
                    prefix + "data1.txt",
                    json{{"skipCond", {top, top}}, {"skipCount", 1 + past}, {"highScore", top}, {"modePlayed", top}}
                        .dump());
            }
        }
    }

    /// Every level is open, and there are a few of each power-up.
    void becomeVeteran() {
        for (const GameMode mode : allModes) {
            game().saves.stageProgress(mode).update([mode](StageProgress& progress) {
                for (int level = 1; level <= levelCount(mode); ++level)
                    progress.raise(stageOf(level), level);
            });
        }
        changeItems([this](Items& stock) {
            for (int* count : {&stock.bouncyBall, &stock.metalBall, &stock.tinyBomb})
                *count = monkey.random().between(0, 4);
            stock.rateUs = 1;
        });
    }

    void expectNoFall(const std::string& what, std::int64_t value) {
        EXPECT_GE(value, std::exchange(bests_[what], value)) << what;
    }

    void closeOptions() {
        wait(slideTime);
        if (!shows("options-bg.jpg"))
            return;
        EXPECT_EQ(phase(), Phase::Paused) << "behind the options";
        tapOn("back-but-mainlevel.png");
        wait(slideTime);
        EXPECT_FALSE(shows("options-bg.jpg")) << "the options are still there";
    }

    void tryResume() {
        tapOn(shows("skip-nobut.png") ? "skip-nobut.png" : "resume-but.png");
        EXPECT_EQ(phase(), Phase::Playing);
        wait(slideTime);
    }

    /// Unless the tiny bomb has the cannon's place, a ball that is left can be fired.
    void tryAim() {
        wait(slideTime);
        if (has("tinyBomb"))
            return;
        // One that has just gone off is followed by a swap.
        wait(slideTime);
        if (!isIn(Phase::Playing) || field().balls.left() == 0)
            return;
        const int fired = field().balls.fired();
        // A seasonal level ignores the first touch after a press on a button.
        for (int touch = 0; touch < 2 && field().balls.fired() == fired; ++touch)
            fireAt({200, 60});
        EXPECT_EQ(field().balls.fired(), fired + 1) << "the cannon doesn't fire";
    }

    void tryPause() {
        pausePlay();
        tryResume();
    }

    void tryLeaving() {
        // A pop-up has ways out of its own.
        wait(5s);
        if (!isInLevel() || !popUpName().empty())
            return;
        tapOn(phase() == Phase::Completed ? "menu-but-small.png" : "menu-but.png");
        EXPECT_EQ(sceneName(), "menu");
    }

    /// The last reading of each figure that only a reset may lower.
    std::map<std::string, std::int64_t> bests_;
};

TEST_P(MonkeyTest, BreaksNothing) {
    const int moves = isInLevel() ? movesOnALevel : movesElsewhere;
    for (int number = 1; number <= moves && !HasFailure(); ++number) {
        const std::string place = sceneName() + ' ' + popUpName();
        const std::string_view move = monkey.move();
        SCOPED_TRACE(fmt::format("after move {}, {}, in {}", number, move, place));
        if (number == moves || monkey.random().between(1, movesBetweenTries) == 1)
            tryTheControls();
        checkSaves();
        checkScreen();
        checkLoopingSounds();
    }
    // Painting takes longer than all the moves.
    if (monkey.random().between(1, 20) == 1)
        host().screenshot();
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyTest, testing::ValuesIn(App::sceneNames()), sceneTestName);

} // namespace
} // namespace quobble
