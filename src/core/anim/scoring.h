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

enum class AttemptEnd { Abandoned, Completed };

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

// Both record into the row of the game's `gameMode` and `currLevel`.
namespace anim {

/// Scores a completion, keeps the level's and the mode's bests, and opens the star gate when it is due. The level
/// must have written its stage progress first.
ScoreResult calculateScore(Game& game, const Completion& completion);
/// Adds an attempt to the level's time, keeps its fastest completion, and returns the attempt's seconds.
std::chrono::seconds calculateTime(Game& game, AttemptEnd kind, const AttemptTimes& times);

} // namespace anim
} // namespace quobble
