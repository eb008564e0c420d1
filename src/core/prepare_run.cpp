#include "core/prepare_run.h"

#include "core/anim/analytics.h"
#include "core/anim/network.h"

namespace quobble {
namespace {

constexpr Vec2 gravity{0, 7};

void resetRunFlags(Game& game) {
    game.tipNo = 1;
    game.retryCount = 0;
    game.preHighScore = 0;
    game.showInst = true;
    game.currLevel = 1;
    game.mainLevel = 1;
    game.gameMode = GameMode::Classic;
    game.loadLevel.reset();
}

bool isTimeToAskForRating(int launches) {
    return launches == 2 || launches % 8 == 0;
}

/// Once the saves and the table have been found readable, and the table has been read.
void firstLoad(Game& game) {
    game.gameLoad = false;
    if (game.isOnline())
        game.platform().analytics.start(game.settings.analyticsKey);
    resetRunFlags(game);

    game.saves.prepare();
    const Profile profile = game.saves.profile().read();
    game.sound.load();
    game.sound.stopMusic();
    game.sound.musicMute = profile.musicMute;
    game.sound.soundMute = profile.soundMute;

    if (game.isOnline() && isTimeToAskForRating(profile.gamePlayed))
        anim::rateUs(game, "Rate Quobble!", "Like the game? Rate us 5 stars.");
}

} // namespace

void prepareRun(Game& game) {
    if (!game.internet.has_value())
        anim::checkInternet(game);
    if (game.gameLoad) {
        // Before anything is written: a save that is there and can't be read stops the game, and so does a table that
        // another program keeps the game from reading.
        game.saves.requireReadable();
        game.progress.requireReadable();
    }
    const auto markReady = [&game](bool tableReady) {
        if (tableReady)
            game.saves.profile().update(
                [](Profile& profile) { profile.tableCreate = ProgressDatabase::currentLayout; });
    };
    // The first menu, and the first after a reset, read the table behind the loading screen; a later one goes on
    // without waiting for it.
    if (game.gameLoad) {
        const bool tableReady = game.progress.prepare();
        firstLoad(game);
        markReady(tableReady);
    } else {
        game.progress.prepare(markReady);
    }
    // What an earlier session, or this one, couldn't write, now that every level has its row.
    game.progress.writeWaiting();
    game.shareDate = game.saves.items().read().shareDate;

    // The levels rely on this gravity, which nothing else sets.
    game.stage.setGravity(gravity);
    game.stage.startPhysics();
    game.sound.startMusic();
}

} // namespace quobble
