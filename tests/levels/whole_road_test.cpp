/*
 * Plays the whole game in one run: tutorial, classic levels and seasons, then a restart after
 * which the same results must be found. Levels are won by replay, and each win leads by its button
 * to the next scene, which is awaited before its own replay begins.
 */
#include "support/replay_test.h"

namespace quobble {
namespace {

using namespace testing;

/// Opens no scene by name: it only touches what a player sees.
class WholeRoad : public ReplayTest {
protected:
    /// Returns before the scene's first tick, which is where a replay begins.
    void await(const std::string& scene) {
        // Throws instead of noting a failure, since every later tap and replay depends on being in
        // this scene.
        if (!waitUntil([&] { return sceneName() == scene; }))
            throw std::runtime_error("waited for " + scene + " in " + sceneName());
    }

    void tapWhenShown(std::string_view label) {
        EXPECT_TRUE(waitUntil([&] { return shows(label); })) << label;
        wait(500ms);
        tapOn(label);
    }

    void pickFirstLevel() {
        wait(1500ms);
        tap(centreOf(*findAll("level-bg.jpg").at(0)));
    }

    void followTutorial() {
        for (const char* page : {"steps1.png", "steps2.png", "steps3.png"})
            tapWhenShown(page);
        drag({Cannon::x, Cannon::startY}, {Cannon::x, 140});
        tap({240, 173});
        for (const char* label :
             {"tap-to-continue.png", "nextButton", "nextButton", "tap-to-continue.png", "steps6.png"})
            tapWhenShown(label);
    }

    /// From its first level to its last screen, and from there to the menu.
    void winMode(GameMode mode) {
        for (int number = 1; number <= levelCount(mode); ++number) {
            await(levelSceneName(mode, number));
            // A fatal failure in a helper only leaves that helper, so the macro is needed to end
            // the loop here, and again in the test that calls this.
            ASSERT_NO_FATAL_FAILURE(winByReplay());
            const bool isLast = number == levelCount(mode);
            EXPECT_EQ(shows("game-compelete-bg.png"), isLast) << sceneName();
            tapOn(isLast ? "menu-but-small.png" : "next-but-small.png");
        }
        await("menu");
    }

    void enterSeason(GameMode season) {
        tapOn("seasonButton");
        tapOn(season == GameMode::Halloween ? "seasons-halloween-bg.png" : "seasons-christmas-bg.png");
    }

    void expectEveryEpisodeFull() {
        tapOn("playButton");
        // Each expected text needs a label of its own, so five separate 60/60 must show; other
        // texts are allowed.
        EXPECT_THAT(texts(), IsSupersetOf({"60/60", "60/60", "60/60", "60/60", "60/60", "30/30"}));
        EXPECT_FALSE(has("level-lock.png"));
        tapOn("back-but-mainlevel.png");
    }

    void expectSeasonFull(GameMode season) {
        enterSeason(season);
        EXPECT_THAT(findAll("slect-level-star.png"), SizeIs(3 * levelCount(season)));
        tapOn("backButton");
        tapOn("backButton");
    }
};

TEST_F(WholeRoad, ANewPlayerWinsEveryLevelAndFindsTheStarsAfterARestart) {
    launch();
    await("menu");
    tapOn("playButton");
    tap(frameCentre);
    pickFirstLevel();
    await("storyline");
    await("help");
    followTutorial();
    ASSERT_NO_FATAL_FAILURE(winMode(GameMode::Classic));
    for (const GameMode season : seasons) {
        enterSeason(season);
        pickFirstLevel();
        ASSERT_NO_FATAL_FAILURE(winMode(season));
    }
    // Kept from before the restart, so that the totals read afterwards have to come from what was
    // saved.
    const int score = game().progress.playedTotals().score;

    restart();
    await("menu");
    expectEveryEpisodeFull();
    for (const GameMode season : seasons)
        expectSeasonFull(season);
    const LevelTotals totals = game().progress.playedTotals();
    EXPECT_EQ(totals.completed, 150);
    // As many starts as completed levels: none was begun a second time.
    EXPECT_EQ(totals.starts, 150);
    EXPECT_EQ(totals.score, score);
}

} // namespace
} // namespace quobble
