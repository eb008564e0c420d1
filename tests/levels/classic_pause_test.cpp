/*
 * Pauses, suspends and retries levels, and opens some under their instructions, to check what
 * stands still meanwhile, which controls answer and which times and scores are recorded. The
 * helpers play around a pause of known length and restart a level through its loading scene. The
 * tests of the instructions build on the same helpers but start with open(), which leaves the
 * instructions up, in a phase of their own. A tap to continue then begins play.
 */
#include "levels/classic_test.h"

namespace quobble {
namespace {

using namespace testing;

class ClassicPause : public ClassicTest {
protected:
    /// Ten seconds of play, a pause of thirty, and ten more of play.
    void playWithAPause() {
        // 50 seconds pass, of which 20 are play, so a recorded time tells whether the pause was
        // counted.
        wait(10s);
        tap(pauseButton);
        wait(30s);
        tapOn("resume-but.png");
        wait(10s);
    }

    void retry() {
        // Kept before the tap, since the scene's name is "loading" right after it. The ASSERTs
        // leave only this method; the test that called it goes on.
        const std::string scene = sceneName();
        tapOn("tumbrel-retry.png");
        ASSERT_EQ(sceneName(), "loading");
        ASSERT_TRUE(waitUntil([&] { return sceneName() == scene; }));
    }
};

TEST_F(ClassicPause, HoldsTheWorldAndTheControlsUntilResume) {
    begin();
    fireAt(openAir);
    wait(100ms);
    // The ball is still in the air, so it is the pause alone that can keep it in place.
    const Vec2 inFlight = ball(1).node->position();
    pausePlay();

    tap({440, 150});
    drag({50, 231}, {50, 180});
    tap({105, 22});
    tapOn("tumbrel-retry.png");
    ASSERT_EQ(sceneName(), "level6");
    EXPECT_EQ(ball(1).node->position(), inFlight);
    EXPECT_EQ(field().balls.fired(), 1);
    EXPECT_EQ(barrel()->y(), 231);
    EXPECT_TRUE(has("normal-ball-active.png"));

    resumePlay();
    EXPECT_FALSE(shows("paused-head.png"));
    EXPECT_NE(ball(1).node->position(), inFlight);
    // The tap made in the pause was not saved up as a shot.
    EXPECT_EQ(field().balls.fired(), 1);
    EXPECT_TRUE(tryToFire());
}

TEST_F(ClassicPause, PutsOffALoss) {
    begin();
    for (int shot = 0; shot < 3; ++shot)
        wasteBall();
    pausePlay();
    wait(10s);
    resumePlay();
    // The loss was due with the last ball; one look of the watchdog after the pause is enough to
    // bring it.
    wait(Watchdog::period);
    EXPECT_EQ(phase(), Phase::Failed);
}

TEST_F(ClassicPause, ASuspendPausesAndForgetsTheAim) {
    begin();
    down(openAir);
    suspend();
    skipClock(100s);
    resume();
    // The finger went down before the suspend, so lifting it now must not fire.
    up(openAir);
    wait(1s);
    EXPECT_EQ(field().balls.fired(), 0);
    EXPECT_TRUE(shows("paused-head.png"));

    // A second one doesn't start the pause anew.
    suspend();
    resume();
    tapOn("resume-but.png");
    retry();
    // Neither the 100 seconds skipped nor the second spent paused counts as played.
    EXPECT_EQ(recorded().levelTime, 0s);
}

TEST_F(ClassicPause, NeverCostsPointsButOnlyLevel1LeavesItOutOfTheTime) {
    for (const auto& [scene, time] : {std::pair{"level6", 50s}, {"level1", 20s}}) {
        begin(scene);
        playWithAPause();
        win();
        // 20 seconds of play cost 10 points each in both levels: 5000 - 200 = 4800. The pause
        // costs nothing, even in level6, where the best time includes it.
        EXPECT_EQ(recorded().levelScore, 4800 + 6000) << scene;
        EXPECT_EQ(recorded().levelBestTime, time) << scene;
    }
}

TEST_F(ClassicPause, CountsOnceHoweverOftenAFingerSlidesOffResume) {
    begin();
    wait(100s);
    tap(pauseButton);
    wait(10s);
    for (int slip = 0; slip < 3; ++slip)
        drag(centreOf(find("resume-but.png")), {440, 150});
    resumePlay();
    win();
    // 100 seconds of play leave 4000. Were the pause taken off again at each slip, the score would
    // be higher.
    EXPECT_EQ(recorded().levelScore, 4000 + 6000);
}

TEST_F(ClassicPause, ThePanelNoLongerAnswersAsItSlidesAway) {
    begin();
    pausePlay();
    tapOn("resume-but.png");
    // The panel is still on its way out, so its buttons are there to be tapped.
    wait(200ms);
    tapOn("options-but-pause.png");
    tapOn("quit-but.png");
    ASSERT_EQ(sceneName(), "level6");
    EXPECT_FALSE(has("options-bg.jpg"));
}

TEST_F(ClassicPause, RetryRecordsTheTimePlayedAndStartsAfresh) {
    begin();
    wasteBall();
    playWithAPause();
    retry();
    EXPECT_EQ(field().balls.left(), 3);
    // begin() counts as the first start and the retry as the second. The time leaves the pause
    // out, and with no win there is no best time.
    EXPECT_EQ(recorded().totalRetry, 2);
    EXPECT_EQ(recorded().levelTime, 20s);
    EXPECT_EQ(recorded().levelBestTime, 0s);
    EXPECT_EQ(game().saves.profile().read().levelFailCount, 1);
}

TEST_F(ClassicPause, RetryIsReportedAsAFailureUntilThePlayerIsPastTheLevel) {
    begin("level20");
    retry();
    EXPECT_THAT(takeEvents(), ElementsAre("Level 20 to 22 Failed"));
    // Puts the player past the level, so the same retry is now reported under another name.
    win();
    begin("level20");
    retry();
    EXPECT_THAT(takeEvents(), ElementsAre("Level 20 to 22 Retry"));
}

TEST_F(ClassicPause, EverySeventhStartIsCheeredOn) {
    begin();
    // begin() was start 1, so the cheer is due at starts 7 and 14. The count is 0 again at start
    // 8, so it covers one start only.
    for (int start = 2; start <= 14; ++start) {
        retry();
        EXPECT_EQ(timesHeard(dontstopSound), start % 7 == 0) << start;
    }
}

class Instructions : public ClassicPause {
protected:
    static constexpr std::string_view tapToContinue = "taptocont-img.png";
};

TEST_F(Instructions, Level4AnswersNothingButTheTapToContinue) {
    open("level4");
    // The picture blinks, half a second on and half a second off.
    for (const bool blinkShows : {true, false, true}) {
        EXPECT_EQ(shows("level4-wall-floor.png"), blinkShows);
        wait(500ms);
    }
    pick(BarSlot::Bouncy);
    EXPECT_FALSE(tryToFire());
    drag({70, 231}, {70, 180});
    tap(pauseButton);
    tapOn("tumbrel-retry.png");
    suspend();
    resume();
    ASSERT_EQ(phase(), Phase::Overlay);
    EXPECT_EQ(barrel()->y(), 231);
    EXPECT_TRUE(has("normal-ball-active.png"));

    tapOn(tapToContinue);
    wait(1s);
    EXPECT_FALSE(has("inst-level4.png") || has("level4-wall-floor.png") || has(tapToContinue));
    // The tap to continue lies on the field, but it isn't a shot.
    EXPECT_EQ(field().balls.fired(), 0);
    EXPECT_TRUE(tryToFire());
}

TEST_F(Instructions, ComeBackAfterQuittingButNotAfterARetry) {
    open("level4");
    tapOn(tapToContinue);
    retry();
    EXPECT_EQ(phase(), Phase::Playing);
    pausePlay();
    tapOn("quit-but.png");
    open("level20");
    EXPECT_TRUE(shows("inst-level20.png"));
}

TEST_F(Instructions, Level20LetsThePlayerFireOnceABallIsPicked) {
    open("level20");
    // With no bomb owned, picking its slot picks nothing, so firing stays locked until the normal
    // ball is picked.
    changeItems([](Items& owned) { owned.tinyBomb = 0; });
    pick(BarSlot::TinyBomb);
    EXPECT_FALSE(tryToFire());
    pick(BarSlot::Normal);
    wasteBall();

    tapOn(tapToContinue);
    EXPECT_EQ(phase(), Phase::Playing);
    EXPECT_EQ(field().balls.fired(), 1) << "that tap is no shot";
}

TEST_F(Instructions, PutOffALossAndGoWithAWin) {
    open("level20");
    pick(BarSlot::Normal);
    while (field().balls.left() > 0)
        wasteBall();
    // The last ball is gone, but under the instructions no loss comes.
    wait(5s);
    EXPECT_EQ(phase(), Phase::Overlay);
    win();
    EXPECT_FALSE(has("inst-level20.png") || has(tapToContinue));
}

TEST_F(Instructions, ABombDroppedUnderThemIsLitWhenPlayBegins) {
    open("level20");
    pick(BarSlot::TinyBomb);
    dropBomb(openAir);
    // Far longer than the fuse, which must not burn yet. It starts with the tap to continue and
    // takes 4 seconds: nothing at 3.9, the blast by 4.1.
    wait(10s);
    pick(BarSlot::Normal);
    tapOn(tapToContinue);
    wait(3900ms);
    EXPECT_EQ(timesHeard(blastSound), 0);
    wait(200ms);
    EXPECT_EQ(timesHeard(blastSound), 1);
}

} // namespace
} // namespace quobble
