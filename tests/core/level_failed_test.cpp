/*
 * Loses levels on an otherwise empty scene and checks the panel that follows: which buttons it
 * offers, what leaving by each one records, and when the hint opens over it. One helper sets the
 * number of starts and builds the panel with a start time in the past, so that no test has to play
 * the level. Saved items and progress last through a test, and several tests rely on what an
 * earlier failure in them left.
 */
#include "core/core_test.h"
#include "core/panels/level_failed_screen.h"

namespace quobble {
namespace {

class LevelFailedTest : public CoreTest {
protected:
    /// After 30 s, of which 10 were paused.
    void fail(GameMode mode, int level, bool completedBefore = false, int starts = 1) {
        Group& scene = enterEmptyLevel(mode, level);
        game().retryCount = starts;
        // The start lies 30 s back and 10 s are given as paused, which leaves 20 s of play.
        anim::levelFailed(game(), scene, {game().now() - 30s, 10s, completedBefore}).setY(panelShownY);
    }

    bool hintOpens(GameMode mode, int starts) {
        fail(mode, 5, false, starts);
        wait(1s);
        return popUpName() == "buy-tip";
    }
};

TEST_F(LevelFailedTest, TheThirdButton) {
    struct Case {
        GameMode mode;
        int level;
        bool completedBefore, next, skip;
    };
    // The same level can differ by its history: Classic 20 offers Next only once completed, and
    // Halloween 19 changes from Skip to Next. Classic 110 offers neither even when completed.
    const Case cases[] = {
        {GameMode::Classic, 20, false, false, false}, {GameMode::Classic, 20, true, true, false},
        {GameMode::Classic, 110, true, false, false}, {GameMode::Halloween, 19, false, false, true},
        {GameMode::Halloween, 19, true, true, false}, {GameMode::Christmas, 20, false, false, false},
    };
    for (const Case& each : cases) {
        fail(each.mode, each.level, each.completedBefore);
        EXPECT_EQ(std::pair(shows("next-but.png"), shows("skip-but.png")), std::pair(each.next, each.skip))
            << levelSceneName(each.mode, each.level);
    }
}

TEST_F(LevelFailedTest, LeavingRecordsTheAttempt) {
    // Retry and menu record the 20 s of play, while Next records the full 30 s, pause included.
    // Each case has a level of its own, so no time from another case mixes in.
    const std::tuple<int, std::string, std::string, int> cases[] = {
        {1, "retry-but.png", "loading", 20}, {2, "menu-but.png", "menu", 20}, {60, "next-but.png", "loadlevel", 30}};
    for (const auto& [level, button, next, recorded] : cases) {
        fail(GameMode::Classic, level, true);
        tapOn(button);
        EXPECT_EQ(sceneName(), next);
        EXPECT_EQ(game().progress.level(GameMode::Classic, level).levelTime.count(), recorded);
    }
}

TEST_F(LevelFailedTest, SkipSpendsTheSeasonsOneTokenAndIsTheLastChoice) {
    fail(GameMode::Halloween, 5);
    const std::string scene = sceneName();
    // Drops the sounds made so far, so that the check below hears only what the taps add.
    takeSounds();
    tapOn("skip-but.png");
    // Once skip is tapped, the half second until the scene changes must ignore every button, a
    // second skip included.
    for (const std::string_view button : {"skip-but.png", "slotButton", "retry-but.png", "menu-but.png"})
        tapOn(button);
    EXPECT_EQ(popUpName(), "");
    EXPECT_EQ(sceneName(), scene);
    EXPECT_THAT(takeSounds(), testing::IsEmpty());
    wait(500ms);
    EXPECT_EQ(sceneName(), "loadlevel");
    EXPECT_EQ(game().progress.level(GameMode::Halloween, 5).levelTime.count(), 0);

    fail(GameMode::Halloween, 6);
    // The token went on level 5, so the button is now dimmed and its tap leaves the saved progress
    // at 5.
    EXPECT_THAT(texts(), testing::ElementsAre("0"));
    EXPECT_EQ(find("skip-but.png").alpha(), 0.5F);
    tapOn("skip-but.png");
    wait(500ms);
    EXPECT_THAT(takeSounds(), testing::ElementsAre("levelfail.ogg"));
    EXPECT_EQ(game().saves.stageProgress(GameMode::Halloween).read().level(1), 5);
}

TEST_F(LevelFailedTest, TheHintComesOnTheThirdClassicStartToAPlayerWithASpecialBall) {
    // The next test gets the hint without touching the items, so a new game already holds a
    // special ball. These calls therefore fail on the start count or the mode alone.
    EXPECT_FALSE(hintOpens(GameMode::Classic, 2));
    EXPECT_FALSE(hintOpens(GameMode::Classic, 4));
    EXPECT_FALSE(hintOpens(GameMode::Halloween, 3));
    game().saves.items().update([](Items& items) { items.metalBall = items.bouncyBall = items.tinyBomb = 0; });
    EXPECT_FALSE(hintOpens(GameMode::Classic, 3));
    game().saves.items().update([](Items& items) { items.tinyBomb = 1; });
    EXPECT_TRUE(hintOpens(GameMode::Classic, 3));
}

TEST_F(LevelFailedTest, TheHintCoversTheScreenAndStaysAwayOnceTicked) {
    ASSERT_TRUE(hintOpens(GameMode::Classic, 3));
    tapOn("retry-but.png");
    tapOn("check");
    // This takes the tick back and the hint is never closed, so it must open again on the next
    // failure.
    tapOn("checkup");
    EXPECT_EQ(popUpName(), "buy-tip");

    ASSERT_TRUE(hintOpens(GameMode::Classic, 3));
    tapOn("check");
    tapOn("close");
    EXPECT_EQ(popUpName(), "");
    EXPECT_TRUE(shows("retry-but.png"));
    EXPECT_FALSE(hintOpens(GameMode::Classic, 3));
}

TEST_F(LevelFailedTest, TheHintDoesNotPushTheDailyPrizeAside) {
    // A third Classic start would bring the hint within the second waited below, but the prize is
    // opened first and must stay.
    fail(GameMode::Classic, 5, false, 3);
    tapOn("slotButton");
    wait(1s);
    EXPECT_EQ(popUpName(), "slots");
}

} // namespace
} // namespace quobble
