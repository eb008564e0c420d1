/*
 * Works out the score and stars of a finished level and records them, together with high scores
 * and the opening of the star gate. `calculateScore` stores one level's result through the game's
 * progress, and `recordTotals` reads the sums back from there, so it has to follow if the new
 * result is to count.
 */
#include "core/anim/scoring.h"

#include "core/anim/analytics.h"

#include <algorithm>
#include <limits>

namespace quobble {

std::chrono::seconds AttemptTimes::played() const {
    // A clock set back during the attempt would give a negative time, which counts as zero.
    return std::max(end - start - paused, 0s);
}

namespace anim {
namespace {

constexpr int completionPoints = 2000;
constexpr int shotBonusPoints = 2000;
constexpr int spareBallPoints = 1000;
constexpr int paperPoints = 500;
constexpr int woodPoints = 1000;
constexpr int brickPoints = 1500;
constexpr int metalPoints = 2000;

/// Each second under this earns points, and each second over it costs as many.
constexpr auto parTime = 500s;
constexpr int pointsPerSecond = 10;

// How much of the level's target the spare balls must be worth.
constexpr int threeStarPercent = 80;
constexpr int twoStarPercent = 50;

int scoreOf(const Completion& completion) {
    const FloorTally& tally = completion.floorTally;
    const std::int64_t timeBonus = (parTime - completion.times.played()).count() * pointsPerSecond;
    const int boxPoints =
        tally.paper * paperPoints + tally.wood * woodPoints + tally.bricks * brickPoints + tally.metal * metalPoints;
    const int shotPoints = completion.ballsLeft * spareBallPoints + (completion.bonusEarned ? shotBonusPoints : 0);
    // The multiplier covers time and boxes, not the fixed points or the balls. With 100 s played,
    // two paper boxes and a wooden one, multiplier 2 and three balls left: (4000 + 2000) * 2 +
    // 2000 + 3000 = 17000. Past par the time bonus is negative, and the multiplier enlarges the
    // loss as well.
    const std::int64_t score = (timeBonus + boxPoints) * tally.multiplier + completionPoints + shotPoints;
    // A clock put forward by years would overflow.
    return static_cast<int>(std::max<std::int64_t>(score, std::numeric_limits<int>::min()));
}

int starsOf(const Completion& completion) {
    const auto reaches = [&](int percent) {
        // Both sides are scaled by 100 to stay in whole numbers. For a target of 5000, four spare
        // balls reach 80 percent and three stars, and three balls reach 50 percent and two stars.
        return 100 * completion.ballsLeft * spareBallPoints >= percent * completion.starTargetScore;
    };
    if (completion.bonusEarned || reaches(threeStarPercent))
        return 3;
    return reaches(twoStarPercent) ? 2 : 1;
}

void saveHighScore(Game& game, int total) {
    // Generic, because it is applied to both a season's record and the profile. A lower total
    // leaves the record as it was.
    const auto raise = [total](auto& record) { record.highScore = std::max(record.highScore, total); };
    if (isSeasonal(game.gameMode))
        game.saves.seasonRecord(game.gameMode).update(raise);
    else
        game.saves.profile().update(raise);
}

/// Stars don't open the episode behind the gate until the one before it is open.
void openStarGate(StageProgress& progress) {
    constexpr int stageBefore = stageOf(starGateLevel);
    // Acts only while the stage behind the gate is still at 0, so progress already made there is
    // left alone.
    if (progress.level(stageBefore) > 0 && progress.level(stageBefore + 1) == 0)
        progress.raise(stageBefore + 1, starGateLevel);
}

} // namespace

ScoreResult calculateScore(Game& game, const Completion& completion, std::chrono::seconds countedTime) {
    flurry_function(game, "zq_level" + std::to_string(game.currLevel) + "Played");
    const ScoreResult result{.score = scoreOf(completion), .stars = starsOf(completion)};
    game.progress.recordFinish(game.gameMode, game.currLevel, result.score, result.stars, countedTime);
    return result;
}

void recordTotals(Game& game) {
    const LevelTotals totals = game.progress.playedTotals(game.gameMode);
    saveHighScore(game, totals.score);
    // Exactly `starGateStars` is not enough; it takes one more.
    if (game.gameMode == GameMode::Classic && totals.stars > starGateStars)
        game.saves.stageProgress(GameMode::Classic).update(openStarGate);
}

void calculateTime(Game& game, const AttemptTimes& times) {
    game.progress.recordTime(game.gameMode, game.currLevel, times.played());
}

} // namespace anim
} // namespace quobble
