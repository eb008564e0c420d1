#include "core/panels/leaving.h"

#include "core/anim/scoring.h"

namespace quobble::anim {

void abandonAttempt(Game& game, ClockTime levelStartTime, std::chrono::seconds paused) {
    calculateTime(game, {.start = levelStartTime, .end = game.now(), .paused = paused});
}

int skipTokens(const Game& game) {
    return game.saves.seasonRecord(game.gameMode).read().skipCount;
}

void skipLevel(Game& game, Scene& level) {
    game.showInst = true;
    // In this order, an interruption can't take the token and leave the next level locked.
    game.saves.stageProgress(game.gameMode).update([&game](StageProgress& progress) {
        progress.raise(game.mainLevel, game.currLevel);
    });
    game.saves.seasonRecord(game.gameMode).update([](SeasonRecord& record) { --record.skipCount; });
    level.timers().after(500ms, [&game] { game.stage.changeScene("loadlevel"); });
}

} // namespace quobble::anim
