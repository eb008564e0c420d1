#pragma once

#include "core/anim/scoring.h"
#include "core/game.h"
#include "core/panels/level_failed_screen.h"

namespace quobble {

/// The bookkeeping of one go at a level: its clock, and what it leaves in the player's files.
class Attempt {
public:
    /// Makes this the current level and counts the start.
    Attempt(Game& game, int level);

    ClockTime levelStartTime() const { return levelStartTime_; }
    /// Up to now.
    AttemptTimes times() const;
    Failure failure() const;

    // A pause runs from the last press of a button that opens it to the last press of one that closes it. A press
    // may slide off its button, so the span is added only when play really goes on.
    void notePauseStart() { pauseStartTime_ = game_.now(); }
    void notePauseEnd() { pauseEndTime_ = game_.now(); }
    void addPause() { pausedSeconds_ += pauseEndTime_ - pauseStartTime_; }

    /// Opens the next level, and perhaps the stage that it is in. The level's finish must be in the table first.
    void recordProgress(bool opensNextStage) const;

private:
    Game& game_;
    ClockTime levelStartTime_;
    ClockTime pauseStartTime_;
    ClockTime pauseEndTime_;
    std::chrono::seconds pausedSeconds_{};
    int stageLevelReached_;
};

} // namespace quobble
