/*
 * Plays seasonal levels through to a win, loss, skip or retry and checks the phase, the saved
 * record and the scene that follows. Scene names ending in -2 belong to Halloween and those ending
 * in -3 to Christmas, and each season has its own progress and its own skip token. Records last
 * from one play to the next within a test, so the order of the rounds can matter.
 */
#include "core/sounds.h"
#include "support/level_test.h"

#include <fmt/format.h>

namespace quobble {
namespace {

constexpr std::string_view skipButton = "gameplay-skip-option.png";
constexpr std::string_view yesButton = "skip-yesbut.png";
constexpr std::string_view noButton = "skip-nobut.png";

class SeasonalAttemptTest : public LevelTest {
protected:
    int tokens(GameMode season) const { return game().saves.seasonRecord(season).read().skipCount; }
    bool reaches(const std::string& scene) {
        return waitUntil([&] { return sceneName() == scene; }, 3s);
    }

    void askToSkip() {
        tapOn(skipButton);
        wait(slideTime);
    }

    void wasteAllBalls() {
        while (field().balls.left() > 0)
            wasteBall();
    }

    /// Holds a body in the open air at this sideways speed, for as long as the attempt lasts or `time` allows.
    void keepMoving(Node& node, float speed, Duration time = 8s) {
        // The condition does the work: each check puts the body back and renews its speed, so that
        // neither gravity nor a wall wears it down. Running out of time is a valid outcome, hence
        // the ignored result.
        std::ignore = waitUntil(
            [&] {
                node.setPosition({150, 60});
                node.body()->setVelocity({speed, 0});
                return phase() != Phase::Playing;
            },
            time);
    }
};

// ---- Winning and losing

TEST_F(SeasonalAttemptTest, AWinIsScoredAndRecordedInItsOwnSeasonAndLeadsToTheNextLevel) {
    play("level2-3");
    wasteBall();
    object(2).setPosition({400, 272});
    wait(10s);
    win();

    // The time bonus, the metal box, the win, the shot bonus and three spare balls.
    EXPECT_EQ(recorded().levelScore, 4900 + 2000 + 2000 + 2000 + 3000);
    EXPECT_EQ(recorded().totalStar, 3);
    EXPECT_EQ(stageProgress().level(1), 2);
    EXPECT_EQ(game().progress.level(GameMode::Halloween, 2).totalRetry, 0);

    wait(1400ms);
    EXPECT_FALSE(shows("levelcomplete.png"));
    wait(8s);
    tapOn("next-but-small.png");
    EXPECT_TRUE(reaches("level3-3"));
}

TEST_F(SeasonalAttemptTest, TheFloorCountsOnlyOnceThePlayerHasActed) {
    play("level1-2");
    dropDevil();
    EXPECT_EQ(phase(), Phase::Playing);
    pausePlay();
    resumePlay();
    dropDevil();
    EXPECT_EQ(phase(), Phase::Completed);
}

TEST_F(SeasonalAttemptTest, TwoDevilsMustBothLandInEitherOrderAndEachCountsOnce) {
    for (const int first : {1, 2}) {
        play("level19-2");
        wasteBall();
        dropDevil(first);
        // The same devil lands a second time after this pause and must not be counted as the other
        // one.
        pausePlay();
        resumePlay();
        wasteBall();
        dropDevil(first);
        EXPECT_EQ(phase(), Phase::Playing);
        dropDevil(3 - first);
        EXPECT_EQ(phase(), Phase::Completed);
    }
}

TEST_F(SeasonalAttemptTest, ALossFixesBothDevilsIsHeardTwiceAndIsFinal) {
    play("level19-2");
    wasteBall();
    dropDevil(1);
    lose();
    wait(1s);

    EXPECT_EQ(std::ranges::count(takeSounds(), levelFailSound), 2);
    EXPECT_EQ(devil(1).body()->type(), BodyType::Static);
    EXPECT_EQ(devil(2).body()->type(), BodyType::Static);
    EXPECT_EQ(stageProgress().level(1), 0);

    tapOn("tumbrel-pause.png");
    tapOn(skipButton);
    suspend();
    resume();
    EXPECT_EQ(phase(), Phase::Failed);
}

TEST_F(SeasonalAttemptTest, ALossOffersASkipUntilTheLevelHasBeenPassedAndThenTheNextOne) {
    // The order matters: the first round's skip spends the token and passes the level, so the
    // second loss offers the next level and the count stays at 0.
    for (const std::string_view offer : {"skip-but.png", "next-but.png"}) {
        play("level1-2");
        lose();
        wait(slideTime);
        tapOn(offer);
        EXPECT_TRUE(reaches("level2-2"));
        EXPECT_EQ(tokens(GameMode::Halloween), 0);
    }
}

TEST_F(SeasonalAttemptTest, ASkipFromTheLossCannotBeFollowedByAnotherChoice) {
    // Each round needs a level of its own, because a skip passes the level and a later loss there
    // would offer the next one instead.
    for (const auto& [level, other] : {std::pair{3, "retry-but.png"}, std::pair{5, "menu-but.png"}}) {
        SCOPED_TRACE(other);
        play(fmt::format("level{}-3", level));
        // Every round has the token.
        game().saves.seasonRecord(GameMode::Christmas).update([](SeasonRecord& record) { record.skipCount = 1; });
        lose();
        wait(slideTime);
        tapOn("skip-but.png");
        wait(Ticks{2});
        tapOn(other);
        EXPECT_TRUE(reaches(fmt::format("level{}-3", level + 1)));
        EXPECT_EQ(tokens(GameMode::Christmas), 0);
    }
}

TEST_F(SeasonalAttemptTest, TheLastLevelHasNoWayPastItAndEndsTheSeason) {
    for (const char* scene : {"level20-2", "level20-3"}) {
        SCOPED_TRACE(scene);
        play(scene);
        EXPECT_FALSE(has(skipButton) || has(yesButton));
        pausePlay();
        resumePlay();
        win();
        wait(10s);
        EXPECT_TRUE(shows("game-compelete-bg.png"));
        EXPECT_FALSE(has("next-but-small.png"));
        EXPECT_EQ(stageProgress().level(1), 20);

        play(scene);
        lose();
        EXPECT_FALSE(has("skip-but.png") || has("next-but.png"));
    }
}

// ---- The watchdog

TEST_F(SeasonalAttemptTest, TheWatchdogWaitsForWhatMayStillWinTheLevel) {
    // The bodies belong to the scene being played, so they are looked up by a call after it has
    // started and not stored in the table.
    const std::function<Node&()> firstDevil = [this]() -> Node& { return devil(1); };
    const std::function<Node&()> secondDevil = [this]() -> Node& { return devil(2); };
    const std::function<Node&()> eye = [this]() -> Node& { return object(game().currLevel == 12 ? 5 : 3); };
    // The speeds lie on either side of the limit above which a body is waited for: 5 for a devil,
    // 2 for the eye of level 9 and 1 for that of level 12. The direction does not matter, so -5.1
    // keeps the level open and 4.9 does not. The eye of level 8 is not waited for even at 50.
    const struct {
        const char* scene;
        const std::function<Node&()>& mover;
        float speed;
        Phase expected;
    } cases[]{
        {"level1-2", firstDevil, -5.1F, Phase::Playing},  {"level1-2", firstDevil, 4.9F, Phase::Failed},
        {"level19-2", secondDevil, 5.1F, Phase::Playing}, {"level8-2", eye, 50, Phase::Failed},
        {"level9-2", eye, -2.1F, Phase::Playing},         {"level9-2", eye, 1.9F, Phase::Failed},
        {"level12-2", eye, 1.1F, Phase::Playing},         {"level12-2", eye, 0.9F, Phase::Failed},
    };
    for (const auto& each : cases) {
        play(each.scene);
        wasteAllBalls();
        keepMoving(each.mover(), each.speed);
        EXPECT_EQ(phase(), each.expected) << each.scene << " at " << each.speed;
    }
}

TEST_F(SeasonalAttemptTest, OneAwaitedEyeSparesTheDevilTheWatchdogsBrakeAndAnotherDoesNot) {
    for (const auto& [scene, eye, devilSpeed] : {std::tuple{"level9-2", 3, 0}, {"level12-2", 5, 4}}) {
        play(scene);
        // The eye's 10 is above the limit in both levels and the devil's 4 is below its own 5, so
        // it is the eye that keeps the watchdog waiting. Level 9 brakes the devil to 0 all the
        // same, while level 12 leaves it its 4.
        object(eye).body()->setVelocity({10, 0});
        devil().body()->setVelocity({4, 0});
        EXPECT_FALSE(field().watchdog.findsAllAtRest());
        EXPECT_NEAR(devil().body()->velocity().x, devilSpeed, 0.01) << scene;
    }
}

TEST_F(SeasonalAttemptTest, ARollingBallPutsOffTheLossButNotForEver) {
    play("level1-2");
    wasteAllBalls();
    ball(2).node->setPosition({100, 275});
    ball(2).body().setVelocity({45, 0});
    wait(4500ms);
    EXPECT_EQ(phase(), Phase::Playing);
    wait(3s);
    EXPECT_EQ(phase(), Phase::Failed);
}

TEST_F(SeasonalAttemptTest, ADevilOrAnEyeThrownOutOfTheWorldDoesNotKeepTheLevelOpen) {
    // Throws the body out past the side of the level and tells whether the loss comes within 5s.
    // Its speed of 200 is far above the limits that are waited for inside the level.
    const auto losesAfterThrowing = [this](Node& node) {
        node.setPosition({520, 100});
        node.body()->setVelocity({200, 0});
        wasteAllBalls();
        return waitUntil([this] { return phase() == Phase::Failed; }, 5s);
    };
    play("level19-2");
    EXPECT_TRUE(losesAfterThrowing(devil(1)));
    play("level19-2");
    EXPECT_TRUE(losesAfterThrowing(devil(2)));
    play("level9-2");
    EXPECT_TRUE(losesAfterThrowing(object(3)));
    play("level12-2");
    EXPECT_TRUE(losesAfterThrowing(object(5)));
}

// ---- Pause, skip and retry

TEST_F(SeasonalAttemptTest, APauseStopsTheWorldTheCannonAndTheWatchdog) {
    play("level1-2");
    fireAt({200, 100});
    pausePlay();
    fireAt({430, 260});
    EXPECT_EQ(field().balls.fired(), 1);
    EXPECT_THAT(ball(1).node->position(), isNear({70, 231}));
    tapOn("resume-but.png");
    wait(100ms);
    EXPECT_GT(ball(1).node->x(), 100);

    play("level1-2");
    wasteAllBalls();
    pausePlay();
    wait(10s);
    EXPECT_EQ(phase(), Phase::Paused);
}

TEST_F(SeasonalAttemptTest, APauseIsLeftOutOfTheScoreOnceHoweverOftenItsButtonIsPressed) {
    const struct {
        const char* scene;
        std::string_view opener;
        std::string_view closer;
    } cases[]{{"level1-2", "tumbrel-pause.png", "resume-but.png"}, {"level4-3", skipButton, noButton}};

    for (const auto& [scene, opener, closer] : cases) {
        SCOPED_TRACE(scene);
        play(scene);
        wait(100s);
        tapOn(opener);
        wait(20s);
        // Each press slides off the button before it is let go, so the panel stays open; none of
        // the three may take the pause off the time again.
        for (int press = 0; press < 3; ++press)
            drag(centreOf(find(closer)), {20, 300});
        ASSERT_EQ(phase(), Phase::Paused);
        tapOn(closer);
        wait(1s);
        win();

        // The score leaves the pause out and the best time keeps it. The 101s of play cost 10
        // points each from 5000, which gives 3990, while the time recorded is 100 + 20 + 1 = 121.
        // The tolerance of 10 points is one second's worth.
        EXPECT_NEAR(recorded().levelScore, 3990 + 2000 + 2000 + 1000 * field().balls.left(), 10);
        EXPECT_NEAR(static_cast<double>(recorded().levelBestTime.count()), 121, 1);
    }
}

TEST_F(SeasonalAttemptTest, ARetryCountsTheTimePlayedAndStartsAfresh) {
    play("level1-3");
    wasteBall();
    wait(5s);
    pausePlay();
    // Moves the clock on during the pause; counted in, it would make the recorded time about 66
    // and not 6.
    skipClock(60s);
    resumePlay();
    tapOn("tumbrel-retry.png");
    EXPECT_NEAR(static_cast<double>(recorded().levelTime.count()), 6, 1);

    EXPECT_EQ(sceneName(), "loading");
    ASSERT_TRUE(reaches("level1-3"));
    EXPECT_EQ(field().balls.fired(), 0);
    EXPECT_EQ(recorded().totalRetry, 2);
}

TEST_F(SeasonalAttemptTest, ASkipSpendsTheSeasonsOneTokenAndCannotBeTakenBack) {
    play("level1-3");
    askToSkip();
    tapOn(yesButton);
    tapOn(noButton);
    tapOn(yesButton);
    EXPECT_EQ(phase(), Phase::Paused);
    ASSERT_TRUE(reaches("level2-3"));
    EXPECT_EQ(stageProgress().level(1), 1);
    EXPECT_EQ(tokens(GameMode::Christmas), 0);

    // Christmas has no token left now, so the button is faded and opens no panel even after a
    // resume. Halloween's token, tried below, is still there.
    pausePlay();
    resumePlay();
    tapOn(skipButton);
    EXPECT_EQ(phase(), Phase::Playing);
    EXPECT_EQ(find(skipButton).alpha(), 0.5F);
    EXPECT_TRUE(shows("0"));

    play("level1-2");
    askToSkip();
    EXPECT_EQ(phase(), Phase::Paused);
}

TEST_F(SeasonalAttemptTest, APanelThatIsSlidingAwayIsDeafUntilItIsShownAgain) {
    play("level1-2");
    askToSkip();
    // Both taps fall within the slide: the no closes the panel, and the yes must find it deaf and
    // leave the token unspent.
    tapOn(noButton);
    tapOn(yesButton);
    wait(slideTime);
    EXPECT_EQ(tokens(GameMode::Halloween), 1);

    pausePlay();
    tapOn("resume-but.png");
    tapOn("quit-but.png");
    wait(slideTime);
    ASSERT_EQ(sceneName(), "level1-2");

    askToSkip();
    tapOn(noButton);
    wait(slideTime);
    pausePlay();
    tapOn("quit-but.png");
    EXPECT_EQ(sceneName(), "menu");
}

TEST_F(SeasonalAttemptTest, AnEarlierVersionCountsAsItsLevelAndRetriesIntoIt) {
    for (const std::string scene : {"level13-2", "level10-3"}) {
        // The old scene keeps its record under its level's own number, and a retry leads to the
        // current scene, not back to the old one.
        play(scene + "-old");
        tapOn("tumbrel-retry.png");
        EXPECT_TRUE(reaches(scene));
        EXPECT_EQ(recorded().totalRetry, 2);
    }
}

} // namespace
} // namespace quobble
