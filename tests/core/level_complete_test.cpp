/*
 * Finishes levels on an otherwise empty scene and checks the panel that follows: its figures, its
 * sounds and where its buttons lead. Each test goes through one helper that enters the level,
 * records the finish and builds the panel. Cases in one loop share a single game, so scores, the
 * turn of the tips and the item file carry over from one to the next.
 */
#include "core/core_test.h"
#include "core/panels/level_complete_screen.h"

namespace quobble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LevelCompleteTest : public CoreTest {
protected:
    // The finish goes into the progress before the panel is built, so the panel finds this attempt
    // already counted there.
    void complete(GameMode mode, int level, ScoreResult result = {9000, 1}, std::chrono::seconds time = 10s) {
        Group& scene = enterEmptyLevel(mode, level);
        game().progress.recordFinish(mode, level, result.score, result.stars, time);
        anim::levelCompleteScreen(game(), scene, result, time, 2).setY(panelShownY);
    }

    /// The digits and colons on one line of the frame, in drawing order.
    std::string lineAt(float y) {
        // Only nodes whose centre has exactly this y count, and a picture stands for the digit its
        // name begins with.
        std::string line;
        for (const Node* node : nodes()) {
            const std::string& picture = *pictureOf(*node);
            if (centreOf(*node).y == y && (std::isdigit(picture.front()) || picture == "semicolumn-text.png"))
                line += std::isdigit(picture.front()) ? picture.front() : ':';
        }
        return line;
    }
};

TEST_F(LevelCompleteTest, ShowsTheAttemptBesideTheBest) {
    complete(GameMode::Christmas, 4, {15300, 3});
    complete(GameMode::Christmas, 4, {7, 2}, 1h + 2min + 5s);
    EXPECT_EQ(lineAt(122), "07");
    EXPECT_EQ(lineAt(172), ":2");
    // The best score, 15300 from the first attempt, runs straight into the second attempt's time.
    // Its 3725 s show as 02:05, the full hour left out.
    EXPECT_EQ(lineAt(197), "1530002:05");
    EXPECT_TRUE(shows("excellent-tag.png"));
    EXPECT_TRUE(shows("box-boy-christmas.png"));
}

TEST_F(LevelCompleteTest, TheButtonsComeAliveWithTheLastStar) {
    complete(GameMode::Classic, 4, {9000, 3});
    // One tick short of 4 s the third star is still to come, and the tap on retry must do nothing.
    // The same tap a tick later leaves the level.
    wait(4000ms - Ticks{1});
    tapOn("retry-but-small.png");
    EXPECT_EQ(findAll("star-big.png").size(), 2U);
    EXPECT_THAT(takeSounds(), ElementsAre("starSound.ogg", "starSound.ogg"));
    wait(Ticks{1});
    EXPECT_THAT(takeSounds(), ElementsAre("starSound.ogg", "BingAchiv.ogg"));
    tapOn("retry-but-small.png");
    EXPECT_EQ(sceneName(), "loading");
}

TEST_F(LevelCompleteTest, OnlyBeatingAnEarlierScoreIsAHighScoreAndTheTipsTakeTurns) {
    const std::tuple<int, bool, std::string> attempts[] = {
        {5000, false, "tip01.png"}, {5000, false, "tip02.png"}, {5001, true, "tip03.png"},
        {4000, false, "tip04.png"}, {6000, true, "tip01.png"},
    };
    // A first score has nothing to beat, and an equal 5000 does not count; 5001 and 6000 do. The
    // fifth panel comes round to the first tip.
    for (const auto& [score, isHighScore, tip] : attempts) {
        complete(GameMode::Classic, 4, {score, 1});
        wait(3s);
        EXPECT_EQ(shows("highscore-tag.png"), isHighScore) << score;
        EXPECT_TRUE(shows(tip)) << tip;
    }
}

TEST_F(LevelCompleteTest, NextStopsAtTheStarGate) {
    const std::tuple<int, int, std::string> cases[] = {
        {59, 10, "loadlevel"}, {60, 100, "loadmainlevel"}, {60, 101, "loadlevel"}};
    for (const auto& [level, stars, next] : cases) {
        complete(GameMode::Classic, level);
        // Exactly these, the completion's own stars left out.
        game().progress.clear();
        giveStars(GameMode::Classic, stars);
        // Three stars on level 61 must not help: counted, they would turn the 100 into 103 and
        // open the gate that 101 opens.
        game().progress.recordFinish(GameMode::Classic, 61, 1, 3, 1s);
        // Both are set to what a fresh level must not inherit, so the checks below show that Next
        // resets them.
        game().retryCount = 2;
        game().showInst = false;
        wait(3s);
        tapOn("next-but-small.png");
        EXPECT_EQ(sceneName(), next) << stars;
        EXPECT_EQ(game().retryCount, 0);
        EXPECT_TRUE(game().showInst);
    }
}

TEST_F(LevelCompleteTest, AModesLastLevelOffersOnlyTheMenu) {
    for (const GameMode mode : allModes) {
        complete(mode, levelCount(mode));
        wait(3s);
        EXPECT_TRUE(shows("game-compelete-bg.png"));
        EXPECT_FALSE(has("next-but-small.png") || has("retry-but-small.png"));
        EXPECT_THAT(takeSounds(), IsEmpty());
        tapOn("menu-but-small.png");
        EXPECT_EQ(sceneName(), "menu");
    }
    // None of these panels has used up a tip.
    EXPECT_EQ(game().tipNo, 1);
}

TEST_F(LevelCompleteTest, TheLastTwoEpisodesAreNotedInTheItemFile) {
    for (const auto& [level, season] : {std::pair{20, 1}, {100, 2}, {101, 1}, {110, 2}}) {
        // Level 100 leaves a 2 in the file, which would still be there when level 101 is checked.
        if (isRunning())
            game().saves.items().update([](Items& items) { items.season = 1; });
        complete(GameMode::Classic, level);
        EXPECT_EQ(game().saves.items().read().season, season) << level;
    }
}

} // namespace
} // namespace quobble
