/*
 * Puts made-up attempts through the scoring code and checks the scores, stars, times and totals
 * that come out. Most tests enter an empty level and pass completions to the fixture's finish,
 * which scores one and then records the totals. Progress carries over between finishes in a test
 * unless it is cleared, so the order of steps matters. The floor tally and digit tests call their
 * functions directly.
 */
#include "core/anim/digits.h"
#include "core/anim/scoring.h"
#include "core/core_test.h"

namespace quobble {
namespace {

using namespace anim;
using std::chrono::seconds;
using testing::ElementsAre;

// Played time is the time less the pause: 15s with 10s paused counts as 5s. A negative time puts
// the end before the start.
AttemptTimes lasting(seconds time, seconds paused = {}) {
    return {.start = ClockTime{}, .end = ClockTime{time}, .paused = paused};
}

class ScoringTest : public CoreTest {
protected:
    /// Records a completion as a level does, but for the stage progress.
    ScoreResult finish(const Completion& completion) {
        const ScoreResult result = calculateScore(game(), completion, completion.times.played());
        recordTotals(game());
        return result;
    }
};

TEST_F(ScoringTest, ScoresAndStars) {
    struct Case {
        Completion completion;
        int score;
        int stars;
    };
    constexpr FloorTally combo{.multiplier = 2, .paper = 2, .wood = 1};
    // With an empty tally and no bonus, the score is 7000 less 10 a second, plus 1000 per unit of
    // the first field: 500s and 1 give 7000 - 5000 + 1000 = 3000. A negative time counts as zero,
    // while a long one can take the score below zero. A score that just equals the target earns no
    // second star.
    const Case cases[] = {
        {{2, combo, 2000, false, lasting(100s)}, 16000, 3},
        {{2, combo, 2000, true, lasting(100s)}, 18000, 3},
        {{2, combo, 2000, false, lasting(130s, 30s)}, 16000, 3},
        {{0, {.bricks = 1, .metal = 2}, 2000, true, lasting(500s)}, 9500, 3},
        {{1, {}, 3000, false, lasting(500s)}, 3000, 1},
        {{1, {}, 2000, false, lasting(500s)}, 3000, 2},
        {{3, {}, 4000, false, lasting(500s)}, 5000, 2},
        {{4, {}, 5000, false, lasting(500s)}, 6000, 3},
        {{0, {}, 2000, false, lasting(800s)}, -1000, 1},
        {{0, {}, 2000, false, lasting(-3600s)}, 7000, 1},
    };
    enterEmptyLevel(GameMode::Classic, 5);
    for (const Case& each : cases) {
        const ScoreResult result = finish(each.completion);
        EXPECT_EQ(std::pair(result.score, result.stars), std::pair(each.score, each.stars));
    }
}

TEST_F(ScoringTest, BestsOnlyRiseAndTheModesTotalGoesToItsOwnFile) {
    enterEmptyLevel(GameMode::Halloween, 3);
    finish({.starTargetScore = 2000, .times = lasting(0s)});
    EXPECT_THAT(takeEvents(), ElementsAre("zq_level3Played"));
    finish({.bonusEarned = true, .times = lasting(500s)});
    finish({.starTargetScore = 2000, .times = lasting(500s)});
    // The two bests come from different attempts: 7000 from the first finish, 3 stars from the
    // second.
    const LevelInfo info = game().progress.level(GameMode::Halloween, 3);
    EXPECT_EQ(std::pair(info.levelScore, info.totalStar), std::pair(7000, 3));

    enterEmptyLevel(GameMode::Halloween, 4);
    // This scores 7000 - 5000 = 2000, which with level 3's best of 7000 makes the 9000 expected.
    finish({.starTargetScore = 2000, .times = lasting(500s)});
    EXPECT_EQ(game().saves.seasonRecord(GameMode::Halloween).read().highScore, 9000);
    EXPECT_EQ(game().saves.profile().read().highScore, 0);
}

TEST_F(ScoringTest, TheStarGateOpensEpisodeFour) {
    struct Case {
        int stars, episode3, episode4, episode4After;
    };
    enterEmptyLevel(GameMode::Classic, 1);
    const auto file = game().saves.stageProgress(GameMode::Classic);
    // 101 stars open the episode at 60 and 100 don't; nor do 101 while episode three stands at 0.
    // Progress already at 65 isn't pulled back to 60.
    for (const Case& each : {Case{101, 40, 0, 60}, {100, 40, 0, 0}, {101, 0, 0, 0}, {101, 60, 65, 65}}) {
        game().progress.clear();
        giveStars(GameMode::Classic, each.stars);
        file.write({{{20}, {40}, {each.episode3}, {each.episode4}}});
        finish({.bonusEarned = true});
        EXPECT_EQ(file.read().level(4), each.episode4After) << each.stars << " stars";
    }
}

TEST_F(ScoringTest, TimesAddUpAndTheFastestCompletionIsKept) {
    struct Step {
        bool completes;
        AttemptTimes times;
        int total, best;
    };
    // Rows build on the ones before. Unfinished attempts add to the total but leave the best
    // alone, a negative time adds nothing, and a completion in 0s is kept as 1, since 0 is what a
    // level without a best reads.
    const Step steps[] = {
        {false, lasting(15s, 10s), 5, 0}, {true, lasting(30s), 35, 30}, {true, lasting(40s), 75, 30},
        {false, lasting(2s), 77, 30},     {true, lasting(20s), 97, 20}, {false, lasting(-50s), 97, 20},
        {true, lasting(0s), 97, 1},
    };
    enterEmptyLevel(GameMode::Christmas, 7);
    for (const Step& step : steps) {
        if (step.completes)
            finish({.times = step.times});
        else
            calculateTime(game(), step.times);
        const LevelInfo info = game().progress.level(GameMode::Christmas, 7);
        EXPECT_EQ(info.levelTime.count(), step.total);
        EXPECT_EQ(info.levelBestTime.count(), step.best);
    }
}

TEST_F(ScoringTest, TheFloorTallyCountsEachBoxOnceAndCombosByPlaceInTheList) {
    Group& level = enterEmptyLevel(GameMode::Classic, 1);
    const auto box = [&level](std::optional<BoxType> type) {
        return ScoringBox{.node = level.addRectangle({32, 32}, {300, 271}), .boxType = type};
    };
    std::vector boxes{box(BoxType::Paper), box(BoxType::Wood),  ScoringBox{},       box(BoxType::Brick),
                      box(std::nullopt),   box(BoxType::Metal), box(BoxType::Metal)};
    // Already flagged, so its fall adds nothing to the tally.
    boxes.back().floorFlag = true;
    FloorTally tally;
    const auto knockDown = [&](std::initializer_list<int> places) {
        // Places count from 1. Place 3 has no node to move, so it must stay out of these lists.
        for (const int place : places)
            boxes[place - 1].node->setY(271.5F);
        return tally = boxFloorScore(boxes, tally);
    };

    EXPECT_EQ(knockDown({7}), FloorTally{});
    EXPECT_EQ(knockDown({4, 5}), (FloorTally{.multiplier = 3, .bricks = 1}));
    EXPECT_EQ(knockDown({6}), (FloorTally{.multiplier = 3, .bricks = 1, .metal = 1}));
    // Counts add up over the calls, but the multiplier can drop, here from 3 to 2.
    EXPECT_EQ(knockDown({1, 2}), (FloorTally{.multiplier = 2, .paper = 1, .wood = 1, .bricks = 1, .metal = 1}));
}

TEST(DigitsTest, ANumberHasAtLeastTwoLeastSignificantFirst) {
    // A negative number shows as zero, without a sign.
    EXPECT_THAT(getNoImage(-1000), ElementsAre("0.png", "0.png"));
    EXPECT_THAT(getNoImage(7), ElementsAre("7.png", "0.png"));
    EXPECT_THAT(getNoImage(100), ElementsAre("0.png", "0.png", "1.png"));
}

} // namespace
} // namespace quobble
