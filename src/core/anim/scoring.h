#pragma once

#include "core/anim/floor_tally.h"
#include "core/game.h"

namespace quobble {

/// When an attempt began and ended, and how much of that to leave out.
struct AttemptTimes {
    ClockTime start;
    ClockTime end;
    std::chrono::seconds paused{};

    /// Never below 0, even when the clock was set back.
    std::chrono::seconds played() const;
};

/// The facts that a completed level is scored on.
struct Completion {
    int ballsLeft = 0;
    FloorTally floorTally;
    int starTargetScore = 0;
    /// It took no more shots than the level's bonus shot limit.
    bool bonusEarned = false;
    AttemptTimes times;
};

struct ScoreResult {
    /// Negative after a very slow attempt.
    int score = 0;
    /// 1 to 3.
    int stars = 1;

    bool operator==(const ScoreResult&) const = default;
};

// These record into the row of the game's `gameMode` and `currLevel`, and into that mode's files.
namespace anim {

/// Scores a completion, and writes its score and stars with `countedTime`, the attempt's time as the level counts it,
/// to the level's row in one go, so that the table holds all of the finish or none. It comes before anything else that
/// the finish changes: no file then holds any of it without the table's part.
ScoreResult calculateScore(Game& game, const Completion& completion, std::chrono::seconds countedTime);
/// After that, and after the level's stage progress: keeps the mode's best total, and opens the star gate when it is
/// due.
void recordTotals(Game& game);
/// Adds an abandoned attempt to the level's time.
void calculateTime(Game& game, const AttemptTimes& times);

} // namespace anim
} // namespace quobble
