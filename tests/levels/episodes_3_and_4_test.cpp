/*
 * Checks what single levels do differently: instructions that stop the world, a retry button in
 * the pause, scores, reports of power-ups, hooks over the bar and the drawing order. The Level54
 * fixture opens its level and leaves the instructions up, so each test decides with
 * tapToContinue() when play begins. What is done before that tap is compared with what happens
 * after it.
 */
#include "support/level_test.h"

#include <algorithm>

namespace quobble {
namespace {

using namespace testing;

/// Its devil falls as soon as the world runs, so its instructions hold the world still.
class Level54 : public LevelTest {
protected:
    void SetUp() override { open("level54"); }
    void tapToContinue() { tapOn("taptocont-img.png"); }
};

TEST_F(Level54, HoldsEverythingUntilTheTapToContinue) {
    const Vec2 start = devil().position();
    tapOn("inst-level54.png");
    tapOn("tumbrel-pause.png");
    tapOn("tumbrel-retry.png");
    suspend();
    resume();
    wait(3s);
    ASSERT_EQ(phase(), Phase::Overlay);
    EXPECT_THAT(devil().position(), isNear(start));

    tapToContinue();
    wait(1s);
    EXPECT_FALSE(has("inst-level54.png"));
    // As y grows downwards, a larger value means that the devil has begun to fall.
    EXPECT_GT(devil().y(), start.y + 10);
    EXPECT_EQ(field().balls.fired(), 0);

    tapOn("tumbrel-retry.png");
    wait(1s);
    // The opening and this retry make 2, so the tap on the retry button under the instructions
    // added nothing. The new attempt is in Playing without a second tap to continue.
    EXPECT_EQ(recorded().totalRetry, 2);
    EXPECT_EQ(phase(), Phase::Playing);
}

TEST_F(Level54, KeepsABallFiredUnderTheInstructionsAtTheCannon) {
    pick(BarSlot::Normal);
    fireAt({300, 150});
    wait(1s);
    // The shot counts as fired at once, but the still world keeps the ball at the cannon until
    // play begins.
    ASSERT_EQ(field().balls.fired(), 1);
    EXPECT_EQ(ball(1).node->x(), Cannon::x);

    tapToContinue();
    wait(Ticks{3});
    EXPECT_GT(ball(1).node->x(), Cannon::x + 50);
}

TEST_F(Level54, DoesNotSpendItsOnlyBallOnTheTapToContinue) {
    pick(BarSlot::Bouncy);
    wait(1s);
    tapToContinue();
    EXPECT_EQ(phase(), Phase::Playing);
    EXPECT_EQ(field().balls.fired(), 0);
}

TEST_F(Level54, LightsABombDroppedUnderTheInstructionsWhenPlayBegins) {
    const int bombs = items().tinyBomb;
    pick(BarSlot::TinyBomb);
    dropBomb({400, 150});
    wait(10s);
    // The drop is paid for at once, while the ten seconds under the instructions burn nothing of
    // the fuse. It runs from the tap: silent at 3.9 s and heard by 4.1 s.
    EXPECT_EQ(items().tinyBomb, bombs - 1);

    tapToContinue();
    wait(3900ms);
    EXPECT_THAT(takeSounds(), Not(Contains(blastSound)));
    wait(200ms);
    EXPECT_THAT(takeSounds(), Contains(blastSound));
}

TEST_F(Level54, ArmsNoAimWithACannonThatFadesInAfterPlayHasStopped) {
    tapToContinue();
    // This swap is followed directly by a pause, and the next one by a win. A shot aimed after
    // either must not fire.
    pick(BarSlot::Metal);
    pausePlay();
    fireAt({40, 100});
    EXPECT_EQ(field().balls.fired(), 0);

    resumePlay();
    pick(BarSlot::Bouncy);
    dropDevil();
    ASSERT_EQ(phase(), Phase::Completed);
    wait(1s);
    fireAt({300, 150});
    EXPECT_EQ(field().balls.fired(), 0);
}

using Episodes3And4 = LevelTest;

TEST_F(Episodes3And4, RetryAnswersOnlyInLevel80sOwnPause) {
    // Tells by the count of starts, read before the tap, whether a new attempt has begun.
    const auto retryRestarts = [this] {
        const int starts = recorded().totalRetry;
        wait(slideTime);
        tapOn("tumbrel-retry.png");
        wait(1s);
        return recorded().totalRetry > starts;
    };

    play("level79");
    pausePlay();
    EXPECT_FALSE(retryRestarts());

    play("level80");
    suspend();
    resume();
    // The pause that a suspension leaves behind has no working retry, while the one made by
    // pausePlay() below does.
    EXPECT_FALSE(retryRestarts());

    resumePlay();
    pausePlay();
    EXPECT_TRUE(retryRestarts());
    EXPECT_EQ(game().saves.profile().read().levelFailCount, 1);
    // The new attempt must not inherit the stopped world.
    win();
}

TEST_F(Episodes3And4, Level80OpensEpisode5AndGivesAwayTheBoxUnderItsDevil) {
    play("level80");
    win();
    EXPECT_EQ(stageProgress().level(5), 80);
    // The time, the metal box, the bonus, the win and two balls.
    EXPECT_EQ(recorded().levelScore, 5000 + 2000 + 2000 + 2000 + 2 * 1000);
}

TEST_F(Episodes3And4, Level67sBricksBoxWeighsAsWoodButScoresAsBricks) {
    play("level67");
    Node& bricks = object(4);
    ASSERT_EQ(*pictureOf(bricks), "bricks.png");
    EXPECT_EQ(bricks.body()->material(), gameConstants.woodBoxBody);

    // Onto the bare floor by the right wall, where the shot that wins counts it.
    bricks.setPosition({432, 272});
    win();
    // The time, the bricks box, the bonus, the win and three balls.
    EXPECT_EQ(recorded().levelScore, 5000 + 1500 + 2000 + 2000 + 3 * 1000);
}

TEST_F(Episodes3And4, Level71ChargesForABouncyBallButDoesNotReportIt) {
    open("menu");
    changeItems([](Items& owned) {
        owned.bouncyBall = 2;
        owned.metalBall = 1;
    });
    play("level71");
    // Drops the earlier events, so that the list checked below holds only what the two shots
    // reported.
    takeEvents();

    pick(BarSlot::Bouncy);
    wasteBall();
    pick(BarSlot::Metal);
    wasteBall();
    EXPECT_THAT(takeEvents(), ElementsAre("Heavy Ball Power Used"));
    EXPECT_EQ(items().bouncyBall, 1);
    EXPECT_EQ(items().metalBall, 0);
}

TEST_F(Episodes3And4, AHookOverTheBallBarLetsItsTouchesThrough) {
    const struct {
        const char* scene;
        const char* chosen;
    } cases[] = {
        {"level68", "metal-ball-active.png"},
        {"level76", "tiny-bomb-active.png"},
        {"level78", "bouncy-ball-active.png"},
    };
    open("menu");
    changeItems([](Items& owned) { owned.bouncyBall = owned.metalBall = owned.tinyBomb = 1; });
    for (const auto& each : cases) {
        SCOPED_TRACE(each.scene);
        play(each.scene);
        tapOn("hook.png");
        wait(slideTime);
        EXPECT_TRUE(shows(each.chosen));
    }
}

TEST_F(Episodes3And4, TheFloorHidesTheFootOfASunkenPlate) {
    for (const char* scene : {"level46", "level74"}) {
        SCOPED_TRACE(scene);
        play(scene);
        const std::vector<const Node*> drawn = nodes();
        // Gives the place in the drawing order, where a later node covers an earlier one. The
        // plate has to come after the background and before the floor.
        const auto depth = [&drawn](const Node& node) { return std::ranges::find(drawn, &node) - drawn.begin(); };
        EXPECT_GT(depth(object(1)), depth(find("tumbrel-bkg.png")));
        EXPECT_LT(depth(object(1)), depth(find(floorName)));
    }
}

} // namespace
} // namespace quobble
