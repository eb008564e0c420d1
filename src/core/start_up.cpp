#include "core/start_up.h"

#include "core/panels/options_screen.h"
#include "core/results/progress_reset.h"
#include "core/save_at_quit.h"
#include "engine/disk_work.h"

namespace quobble {
namespace {

void onAppSystemEvent(Game& game, SystemEvent event) {
    switch (event) {
    case SystemEvent::Exit: {
        {
            // A polite end waits for the quit's writes, and for those of the writer before them.
            const DiskWork quitting;
            // The last use comes after every write that play made.
            game.writer.finishAndDrain();
            game.lostAtQuit = saveAtQuit(game);
        }
        // After the writes, which nothing of the sound's may hold up.
        game.platform().audio.stopAll();
        break;
    }
    case SystemEvent::Suspend: game.sound.stopMusic(); break;
    case SystemEvent::Resume:
        if (game.currentScreen != CurrentScreen::Slots)
            game.sound.startMusic();
        break;
    }
}

/// Only the menu lets a release through, which closes the app.
bool onKeyEvent(const Game& game, KeyPhase phase) {
    return phase == KeyPhase::Up && game.currentScreen != CurrentScreen::Menu;
}

} // namespace

void startUp(Game& game) {
    const DiskWork starting;
    // Without the lock, a draft may be another game's write in progress.
    if (game.platform().device.ownsDocuments())
        game.saves.removeDrafts();
    // A reset that was cut short tells by the file of the results that wait, as play left it, whether play went on
    // after it; taking them up may move that file aside or delete it.
    if (const auto left = finishInterruptedReset(game.saves, game.progress); !left.empty())
        anim::resetIncompleteAlert(game, left);
    game.progress.takeUpWaiting();
    // Results that another program kept out of the table go in soon after it lets go.
    game.stage.timers().every(1s, [&game] { game.progress.writeWaiting(); });
    // What the writer hands back runs between two ticks.
    game.stage.timers().everyTick([&game] { game.writer.drain(); });
    game.platform().device.keepAwake();
    game.stage.onSystemEvent = [&game](SystemEvent event) { onAppSystemEvent(game, event); };
    game.stage.onBackKey = [&game](KeyPhase phase) { return onKeyEvent(game, phase); };
    game.stage.changeScene("loadmenu");
}

} // namespace quobble
