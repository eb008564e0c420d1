/*
 * Reads the clock and the saved stage level as an attempt starts, then turns them into times, a
 * failure report and saved progress when asked.
 */
#include "levels/common/attempt.h"

namespace quobble {
namespace {

constexpr int startsBetweenCheers = 7;

} // namespace

// The initialisers use `level`, as `game.currLevel` is not set until the body runs.
Attempt::Attempt(Game& game, int level)
    : game_(game), levelStartTime_(game.now()),
      stageLevelReached_(game.saves.stageProgress(game.gameMode).read().level(stageOf(level))) {
    game.currLevel = level;
    game.mainLevel = stageOf(level);
    game.preHighScore = game.progress.recordStart(game.gameMode, level);
    if (++game.retryCount % startsBetweenCheers == 0)
        game.sound.playSound(dontstopSound);
}

AttemptTimes Attempt::times() const {
    return {.start = levelStartTime_, .end = game_.now(), .paused = pausedSeconds_};
}

// If the stage level read at the start was 12, losing level 12 allows the skip and losing level 13
// does not.
Failure Attempt::failure() const {
    return {.levelStartTime = levelStartTime_,
            .pausedSeconds = pausedSeconds_,
            .canSkipAhead = game_.currLevel <= stageLevelReached_};
}

void Attempt::recordProgress(bool opensNextStage) const {
    game_.saves.stageProgress(game_.gameMode).update([&](StageProgress& progress) {
        progress.raise(game_.mainLevel, game_.currLevel);
        if (opensNextStage)
            progress.raise(game_.mainLevel + 1, game_.currLevel);
    });
}

} // namespace quobble
