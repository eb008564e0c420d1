/*
 * Plays whole levels by touch and checks what is then drawn, heard, saved or reported. Several
 * tests run the same steps through a pair of levels and expect different results, which ties a
 * rule to one level, so both halves of a pair have to stay. Progress is kept from one play to the
 * next within a test, and the tests of the episodes' ends depend on that order.
 */
#include "levels/classic_test.h"

// The forms that the last two episodes take, their levels' own rules, and the road to the end of the game.
namespace quobble {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

class LaterLevels : public ClassicTest {
protected:
    static constexpr Duration resultScreenTime = 5s;

    // Takes the cannon from its start at 231 up to 200 and leaves the finger down, so that the
    // caller can look at a drag in progress. The caller has to lift it.
    void beginDrag() {
        down({70, 231});
        move({70, 200});
    }
};

TEST_F(LaterLevels, AWinsTimeLeavesThePausesOutUnlessThereAreTwoDevils) {
    // 20s and 400ms of play are recorded as 21s where the pause is left out; with its 30s counted
    // in, the same attempt gives 51s.
    for (const auto& [scene, time] : {std::pair{"level82", 21s}, std::pair{"level90", 51s}}) {
        play(scene);
        wait(20s);
        pausePlay();
        wait(30s - slideTime);
        resumePlay();
        wait(400ms);
        win();
        EXPECT_EQ(recorded().levelBestTime, time) << scene;
    }
}

TEST_F(LaterLevels, BubblesRiseOnlyForOneDevil) {
    for (const auto& [scene, bubbles] : {std::pair{"level82", true}, std::pair{"level90", false}}) {
        play(scene);
        wait(1s);
        EXPECT_EQ(has("bubble.png"), bubbles) << scene;
    }
}

TEST_F(LaterLevels, TheLockAfterTheLastBallEndsADragForGood) {
    play("level87");
    while (field().balls.left() > 1)
        wasteBall();
    fireAt({70, 40});
    beginDrag();
    ASSERT_TRUE(isRattling());
    takeSounds();

    wait(1100ms);
    // Were the level already over, a cannon that stays put would prove nothing about the lock.
    ASSERT_EQ(phase(), Phase::Playing);
    EXPECT_FALSE(isRattling());
    // Neither the drag in progress nor a new one may move the cannon from 200 to 160 now.
    move({70, 160});
    up({70, 160});
    down({70, 200});
    move({70, 160});
    up({70, 160});
    EXPECT_EQ(find("cannon-circle-1.png").y(), 200);
    EXPECT_THAT(takeSounds(), Not(Contains(cannonReleaseSound)));

    // The buttons answer, and a resume frees the cannon until the watchdog looks again.
    pausePlay();
    resumePlay();
    down({70, 200});
    move({70, 160});
    EXPECT_EQ(find("cannon-circle-1.png").y(), 160);
}

TEST_F(LaterLevels, OnlyLevel87RattlesForAWholeDrag) {
    for (const auto& [scene, rattles] : {std::pair{"level82", false}, std::pair{"level87", true}}) {
        SCOPED_TRACE(scene);
        play(scene);
        wasteBall();
        beginDrag();
        wait(3s);
        EXPECT_EQ(isRattling(), rattles);
        // The finger is still down here, so it is the win that has to end the rattle.
        win();
        EXPECT_FALSE(isRattling());
        up({70, 200});
    }
}

TEST_F(LaterLevels, ASecondBombCanBePutBackAfterAPause) {
    play("level87");
    pick(BarSlot::TinyBomb);
    dropBomb({60, 80});
    wait(5s);
    pick(BarSlot::TinyBomb);
    ASSERT_TRUE(shows("tinyBomb"));
    pausePlay();
    resumePlay();

    // The first bomb is spent and the second only picked, so going back to the normal ball has to
    // clear it from the field and leave one in stock.
    pick(BarSlot::Normal);
    EXPECT_FALSE(has("tinyBomb"));
    EXPECT_EQ(items().tinyBomb, 1);
    EXPECT_TRUE(tryToFire());
}

TEST_F(LaterLevels, TheBombsInstructionsOutlastTheFadeInLevel84) {
    for (const auto& [scene, linger] : {std::pair{"level82", false}, std::pair{"level84", true}}) {
        SCOPED_TRACE(scene);
        play(scene);
        pick(BarSlot::TinyBomb);
        tapOn("normal-ball.png");
        // The two levels differ 300ms after the change of ball; by 600ms the picture is gone in
        // both.
        wait(300ms);
        EXPECT_EQ(has("tiny-bomb-instructions.png"), linger);
        wait(300ms);
        EXPECT_FALSE(has("tiny-bomb-instructions.png"));
    }
}

TEST_F(LaterLevels, TheBombsIconLiesBetweenTheRoofAndTheDevilInLevel89) {
    play("level89");
    EXPECT_TRUE(isDrawnOver(find("tiny-bomb-inactive.png"), object(22)));
    EXPECT_TRUE(isDrawnOver(devil(), find("tiny-bomb-inactive.png")));
}

TEST_F(LaterLevels, APauseStallsTheWheelsOfLevel91UntilTheCannonIsRebuilt) {
    play("level91");
    EXPECT_TRUE(wheelsTurn());
    pausePlay();
    resumePlay();
    EXPECT_FALSE(wheelsTurn());
    pick(BarSlot::Bouncy);
    pick(BarSlot::Normal);
    EXPECT_TRUE(wheelsTurn());
}

TEST_F(LaterLevels, Level97RefusesABallThatIsNoLongerOwned) {
    play("level97");
    pick(BarSlot::Bouncy);
    // The stock is emptied after the ball was picked, so the refusal has to come from the shot and
    // not from the choice.
    changeItems([](Items& items) { items.bouncyBall = 0; });
    EXPECT_FALSE(tryToFire());

    pick(BarSlot::Normal);
    EXPECT_TRUE(tryToFire());
}

TEST_F(LaterLevels, Level97ReportsNeitherPowerUpsNorRetries) {
    play("level97");
    takeEvents();
    pick(BarSlot::Metal);
    wasteBall();
    tapOn("tumbrel-retry.png");

    EXPECT_EQ(sceneName(), "loading");
    EXPECT_EQ(items().metalBall, 0);
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_EQ(game().saves.profile().read().levelFailCount, 0);
}

TEST_F(LaterLevels, Level97sBombPushesRightAndItsResultCoversTheShadow) {
    play("level97");
    pick(BarSlot::TinyBomb);
    dropBomb({420, 50});
    ASSERT_TRUE(waitUntil([this] { return !has("tinyBomb"); }));
    // The body starts at 390, left of the 420 where the bomb was dropped, so a push outwards would
    // carry it left. Passing 400 shows that it goes right.
    object(6).setPosition({390, 50});
    wait(100ms);
    EXPECT_GT(object(6).x(), 400);

    wait(slideTime);
    win();
    EXPECT_TRUE(isDrawnOver(find("levelcomplete.png"), find("level-failed-box-shadow.png")));
}

TEST_F(LaterLevels, TheOldLevel97CountsAsTheLiveOneAndRetriesIntoIt) {
    play("level97-old");
    win();
    EXPECT_EQ(game().progress.level(GameMode::Classic, 97).totalStar, 3);

    play("level97-old");
    tapOn("tumbrel-retry.png");
    EXPECT_EQ(game().saves.profile().read().levelFailCount, 1);
    EXPECT_TRUE(waitUntil([this] { return sceneName() == "level97"; }));
}

TEST_F(LaterLevels, Level100OpensTheLastEpisode) {
    play("level99");
    win();
    EXPECT_EQ(stageProgress().level(6), 0);

    play("level100");
    win();
    EXPECT_EQ(stageProgress().level(5), 100);
    EXPECT_EQ(stageProgress().level(6), 100);

    wait(resultScreenTime);
    tapOn("next-but-small.png");
    ASSERT_TRUE(waitUntil([this] { return sceneName() == "level101"; }));
    win();
    // Winning level 100 again must not bring the last episode back from 101 to 100.
    play("level100");
    win();
    EXPECT_EQ(stageProgress().level(6), 101);
}

TEST_F(LaterLevels, Level110EndsTheGameAtTheMenu) {
    play("level110");
    win();
    wait(resultScreenTime);
    EXPECT_TRUE(shows("game-compelete-bg.png"));
    EXPECT_FALSE(has("next-but-small.png") || has("retry-but-small.png"));
    EXPECT_EQ(stageProgress().level(6), 110);
    EXPECT_EQ(stageProgress().level(7), 0);
    tapOn("menu-but-small.png");
    EXPECT_EQ(sceneName(), "menu");

    play("level110");
    lose();
    EXPECT_FALSE(has("next-but.png"));
}

} // namespace
} // namespace quobble
