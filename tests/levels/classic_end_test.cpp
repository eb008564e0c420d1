/*
 * Plays levels to a win or a loss and checks what comes of it: the score, stars, times and
 * progress recorded, and the pictures, sounds and events of the end. The tests of a win mostly
 * waste balls and place boxes by hand, then call win(). Those of a loss set a node's place and
 * speed just before the watchdog looks, so that its verdict rests on known numbers. Records carry
 * over from one begin() to the next, so the order of the cases in a table can matter.
 */
#include "levels/classic_test.h"

namespace quobble {
namespace {

using namespace testing;

class ClassicWin : public ClassicTest {};

TEST_F(ClassicWin, AStraightShotWinsLevel1AndNextLeadsOn) {
    begin("level1");
    wait(1s);
    fireAt({273, 228});
    ASSERT_TRUE(waitUntil([&] { return phase() == Phase::Completed; }));
    EXPECT_EQ(recorded().totalStar, 3);
    EXPECT_EQ(stageProgress().level(1), 1);

    wait(8s);
    tapOn("next-but-small.png");
    EXPECT_TRUE(waitUntil([&] { return sceneName() == "level2"; }));
}

// The result is built as the level ends, and bubbles rise all through it. Their pictures are named as the level starts,
// so that the window can decode them ahead instead of in the frames that first show them.
TEST_F(ClassicWin, EveryPictureThatTheEndShowsIsNamedAsTheLevelStarts) {
    for (const bool wins : {true, false}) {
        begin("level1");
        // A copy, taken before play goes on, so that pictures asked for later don't count as named
        // in time.
        const std::set<std::string> named = host().assets().asked();
        wait(1s);
        fireAt(wins ? Vec2{273, 228} : openAir);
        // A loss needs all three balls gone, so two more follow the first. A win skips the loop.
        for (int shot = 1; !wins && shot < 3; ++shot) {
            wait(3s);
            fireAt(openAir);
        }
        ASSERT_TRUE(waitUntil([&] { return phase() == (wins ? Phase::Completed : Phase::Failed); })) << wins;
        wait(8s);
        for (const Node* node : nodes()) {
            // Pictures that are out of sight at this moment are passed over; only what the end
            // really shows has to be named.
            if (const std::string* picture = pictureOf(*node); picture && isVisible(*node)) {
                EXPECT_TRUE(named.contains(*picture)) << *picture << (wins ? " of the win" : " of the failure");
            }
        }
    }
}

// The time gives 5000 less 10 a second, so 20 seconds leave 4800. The win adds 2000, each ball
// left 1000, and a win with the first shot another 2000. One shot thus makes 4800 + 2000 + 2000 +
// 2000 = 10800.
TEST_F(ClassicWin, ScoresTheTimeTheBallsLeftAndTheBonus) {
    const struct {
        int shots;
        int score;
        int stars;
    } wins[] = {{3, 4800 + 2000, 1}, {2, 4800 + 2000 + 1000, 2}, {1, 4800 + 2000 + 2000 + 2000, 3}};
    for (const auto& [shots, score, stars] : wins) {
        begin();
        wait(20s);
        for (int shot = 0; shot < shots; ++shot)
            wasteBall();
        win();
        EXPECT_EQ(recorded().levelScore, score);
        EXPECT_EQ(recorded().totalStar, stars);
    }
    // The three rounds add up in one record: three starts, and three times 20 seconds. The best
    // time is that of a single round.
    EXPECT_EQ(recorded().totalRetry, 3);
    EXPECT_EQ(recorded().levelTime, 60s);
    EXPECT_EQ(recorded().levelBestTime, 20s);
}

TEST_F(ClassicWin, ListedBoxesScoreOnceAndMakeAComboOnlyBetweenTheSameTwoShots) {
    // What a win with the second shot adds besides time and boxes: 2000 for the win and 1000 for
    // the one ball left.
    constexpr int secondShotPoints = 2000 + 1000;
    begin("level5");
    wasteBall();
    put(object(5), {390, 272});
    put(object(7), {440, 272}); // Not listed.
    wasteBall();
    put(object(2), {140, 272});
    win();
    // A shot came between the two listed boxes, so there is no combo: 6500 + 3000 = 9500.
    EXPECT_EQ(recorded().levelScore, 5000 + 1000 + 500 + secondShotPoints);

    begin("level5");
    wasteBall();
    put(object(5), {390, 272});
    put(object(2), {140, 272});
    wasteBall();
    win();
    // Here both boxes fall between the same two shots. That triples the points of the time and the
    // boxes but not the rest: 6500 * 3 + 3000 = 22500.
    EXPECT_EQ(recorded().levelScore, (5000 + 1000 + 500) * 3 + secondShotPoints);
}

TEST_F(ClassicWin, TheFloorCountsOnlyAfterAShotOrAPause) {
    begin();
    dropDevil();
    EXPECT_EQ(phase(), Phase::Playing);
    // No ball has been fired yet; the pause alone makes the floor count.
    pausePlay();
    resumePlay();
    dropDevil();
    EXPECT_EQ(phase(), Phase::Completed);
}

TEST_F(ClassicWin, IsFinalAndSwitchesEveryControlOff) {
    begin();
    win();
    // From here on each control is tried once, then a suspend and another fall of the devil. None
    // of it may change the scene, the phase, the barrel or the ball picked.
    EXPECT_FALSE(tryToFire());
    drag({70, 231}, {70, 180});
    tap({105, 22});
    tap(pauseButton);
    tapOn("tumbrel-retry.png");
    suspend();
    resume();
    dropDevil();

    ASSERT_EQ(sceneName(), "level6");
    EXPECT_EQ(phase(), Phase::Completed);
    EXPECT_EQ(barrel()->y(), 231);
    EXPECT_TRUE(has("normal-ball-active.png"));
    // A single event, though the devil fell twice: the win is reported once.
    EXPECT_THAT(takeEvents(), ElementsAre("zq_level6Played"));
}

TEST_F(ClassicWin, TheLaughTheShadowAndTheScreenEachComeInTheirTime) {
    const struct {
        const char* scene;
        std::optional<Duration> laugh;
        Duration shadow;
        float shadowY;
    } levels[] = {{"level6", 1200ms, 2500ms, 290},
                  {"level2", 1300ms, 2500ms, 300},
                  {"level23", 1200ms, 1500ms, 290},
                  {"level60", std::nullopt, 2500ms, 290}};
    for (const auto& [scene, laugh, shadowDelay, shadowY] : levels) {
        SCOPED_TRACE(scene);
        begin(scene);
        wasteBall();
        put(devil(), {40, 270});
        ASSERT_TRUE(waitUntil([&] { return phase() == Phase::Completed; }));
        // The three times below all count from this moment.
        const Ticks wonAt = level().age();
        // Each call waits on from where the one before it stopped, so the calls have to come in
        // the order of their times. A condition that was met too early ends the wait at once, and
        // the difference shows it. An ASSERT in here leaves only the lambda, not the test.
        const auto expectAfter = [&](Duration time, const std::function<bool()>& condition) {
            ASSERT_TRUE(waitUntil(condition));
            EXPECT_LE(std::chrono::abs(level().age() - wonAt - time), Ticks{1});
        };
        const Node& shadow = find("level-failed-box-shadow.png");

        if (laugh)
            expectAfter(*laugh, [&] { return timesHeard(smilyLaughSound1) > 0; });
        expectAfter(shadowDelay, [&] { return shadow.alpha() > 0; });
        expectAfter(3s, [&] { return centreOf(find("levelcomplete.png")).y == frameCentre.y; });
        EXPECT_EQ(shadow.y(), shadowY);
        // Read only after the screen has come, so that in level60 a laugh at any time up to then
        // would be found.
        const std::vector<std::string> heard = takeSounds();
        EXPECT_EQ(std::ranges::count(heard, levelCompSound), 1);
        if (!laugh) {
            EXPECT_THAT(heard, Not(Contains(smilyLaughSound1)));
        }
    }
}

// Level 52 builds two of its boxes of wood, but they score as what they look like.
TEST_F(ClassicWin, ABoxScoresByItsKindWhateverItIsMadeOf) {
    begin("level52");
    // Makes sure that the two are of wood; otherwise the score below would prove nothing.
    for (const int wooden : {6, 7})
        EXPECT_EQ(object(wooden).body()->material().density, gameConstants.woodBoxBody.density);
    wasteBall();
    put(object(6), {150, 272});
    put(object(7), {190, 272});
    win();
    constexpr int paperAndBricks = 500 + 1500;
    // The two are counted together, and the bricks box is third on the list.
    EXPECT_EQ(recorded().levelScore, (5000 + paperAndBricks) * 3 + 2000 + 2000 + 2 * 1000);
}

TEST_F(ClassicWin, TheLastLevelOfAnEpisodeOpensTheNextAndNoWinSetsProgressBack) {
    const struct {
        const char* scene;
        // One entry for each episode, and each row builds on those before it. level3 leaves the 19
        // alone, level20 sets the first two entries to 20, and winning level20 again doesn't take
        // the second back from 27.
        std::array<int, 3> reached;
    } wins[] = {{"level19", {19, 0, 0}},  {"level3", {19, 0, 0}},   {"level20", {20, 20, 0}},
                {"level27", {20, 27, 0}}, {"level20", {20, 27, 0}}, {"level40", {20, 40, 40}}};
    for (const auto& [scene, reached] : wins) {
        begin(scene);
        win();
        const StageProgress progress = stageProgress();
        EXPECT_EQ((std::array{progress.level(1), progress.level(2), progress.level(3)}), reached) << scene;
    }
}

class ClassicLoss : public ClassicTest {
protected:
    /// Fires every ball, and leaves only the last in the world.
    Node& lastBall(const std::string& scene) {
        begin(scene);
        while (field().balls.left() > 0)
            wasteBall();
        // Balls are numbered from 1, so their count is also the number of the last.
        return *ball(field().balls.count()).node;
    }

    /// Runs to the watchdog's next look, at which `node` has this place and speed.
    void showWatchdog(Node& node, Vec2 position, float speed) {
        // The two waits add up to one period, so calls in a row each meet the next look. Placing
        // the node only one tick before it leaves the world hardly any time to change its speed.
        wait(Watchdog::period - Ticks{1});
        put(node, position, {speed, 0});
        wait(Ticks{1});
    }
};

TEST_F(ClassicLoss, ComesOnlyAfterTheLastBallAndRecordsNoResult) {
    begin();
    wasteBall();
    wasteBall();
    // Both balls have long stopped mattering, but one is left to fire, so no loss may come.
    wait(20s);
    EXPECT_EQ(phase(), Phase::Playing);

    fireAt({20, 100});
    ASSERT_TRUE(waitUntil([&] { return phase() == Phase::Failed; }, 60s));
    // After the loss, the devil's fall must not turn it into a win.
    dropDevil();
    wait(1s);
    EXPECT_EQ(phase(), Phase::Failed);
    EXPECT_TRUE(shows("level-failed-head.png"));
    EXPECT_EQ(recorded().levelScore, 0);
    EXPECT_EQ(stageProgress().level(1), 0);
}

TEST_F(ClassicLoss, OffersNextOnlyForALevelThatWasWonBefore) {
    begin();
    lose();
    EXPECT_FALSE(has("next-but.png"));
    begin();
    win();
    begin();
    // The latest try is lost, but the win before it is on record, and that is what brings Next.
    lose();
    EXPECT_TRUE(has("next-but.png"));
}

TEST_F(ClassicLoss, ABallCountsAsStillBelowASpeedThatDependsOnWhereItIs) {
    constexpr float low = 272;
    constexpr float high = 150;
    // y grows downwards. In level6 the limit lies between 19 and 21 near the floor and between 0.9
    // and 1.1 higher up; in level31 it is between 9 and 11 near the floor. The sign of the speed
    // doesn't matter. Far above or below the field, even 300 doesn't put the loss off.
    const struct {
        const char* scene;
        float y;
        float speed;
        Phase verdict;
    } looks[] = {{"level6", low, 19, Phase::Failed},    {"level6", low, -21, Phase::Playing},
                 {"level6", high, 0.9F, Phase::Failed}, {"level6", high, 1.1F, Phase::Playing},
                 {"level6", 1100, 300, Phase::Failed},  {"level6", -1100, 300, Phase::Failed},
                 {"level31", low, 9, Phase::Failed},    {"level31", low, 11, Phase::Playing}};
    for (const auto& [scene, y, speed, verdict] : looks) {
        showWatchdog(lastBall(scene), {130, y}, speed);
        EXPECT_EQ(phase(), verdict) << scene << " at height " << y << " and speed " << speed;
    }
}

TEST_F(ClassicLoss, ABallThatRollsOnIsStoppedAtTheFourthRepeatOfItsSpeed) {
    Node& rolling = lastBall("level6");
    // Repeats add up across different speeds. The second and third 50 are repeats one and two, the
    // first 30 is new, and the second 30 is the third. The 30 after the loop is the fourth and
    // ends the level.
    for (const float speed : {50.0F, 50.0F, 50.0F, 30.0F, 30.0F}) {
        showWatchdog(rolling, {130, 150}, speed);
        EXPECT_EQ(phase(), Phase::Playing);
    }
    showWatchdog(rolling, {130, 150}, 30);
    EXPECT_EQ(phase(), Phase::Failed);
}

TEST_F(ClassicLoss, WaitsForADevilWhoIsStillMoving) {
    lastBall("level6");
    showWatchdog(devil(), {150, -200}, -6);
    EXPECT_EQ(phase(), Phase::Playing);
    showWatchdog(devil(), {150, -200}, 4);
    EXPECT_EQ(phase(), Phase::Failed);
}

TEST_F(ClassicLoss, ADevilWhoFallsOutOfTheWorldTakesTheUnfiredBallsWithHim) {
    begin();
    // Fails at once despite the speed of 200 and with no ball fired, because of where he is.
    showWatchdog(devil(), {520, 610}, 200);
    EXPECT_EQ(phase(), Phase::Failed);
}

TEST_F(ClassicLoss, ADevilThrownOverTheLeftWallIsSoonerOrLaterPutBack) {
    begin();
    EXPECT_TRUE(waitUntil(
        [&] {
            if (devil().x() > 0 && devil().x() < 30)
                return true;
            // The condition itself throws him out again whenever it finds him elsewhere, so he
            // can't get in by rolling: he has to be put between 0 and 30.
            put(devil(), {-50, -100});
            return false;
        },
        120s));
}

TEST_F(ClassicLoss, OnlySomeLevelsBringTheBallsToTheFrontMeanwhile) {
    for (const auto& [scene, raised] : {std::pair{"level6", true}, {"level3", false}}) {
        const Node& last = lastBall(scene);
        wait(Watchdog::period);
        EXPECT_EQ(isDrawnOver(last, *barrel()), raised) << scene;
    }
}

TEST_F(ClassicLoss, Level34SoundsItTwice) {
    for (const auto& [scene, times] : {std::pair{"level6", 1}, {"level34", 2}}) {
        begin(scene);
        lose();
        // Time for level34's second sound to come, and for level6 to show that it has none.
        wait(1s);
        EXPECT_EQ(timesHeard(levelFailSound), times) << scene;
    }
}

} // namespace
} // namespace quobble
