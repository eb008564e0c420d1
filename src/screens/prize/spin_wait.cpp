/*
 * Shows a pop-up with the time left until the next spin. The text is worked out once, as the
 * pop-up opens, and doesn't count down while it is up.
 */
#include "core/anim/prize_buttons.h"
#include "screens/scenes.h"
#include "screens/screen.h"
#include "screens/time_left.h"

#include <fmt/format.h>

namespace quobble {
namespace {

std::string waitText(const Game& game) {
    const Items items = game.saves.items().read();
    // Online and offline count from different stamps, both written when the slot machine records a
    // spin.
    const std::chrono::hh_mm_ss left{
        timeLeft(spinWait, game.isOnline() ? items.slotDate : items.slotDateOs, items.currDate)};
    // Seconds are dropped: 5 h 7 min 30 s reads "5 HRS & 7 MINS", and the last minute reads "0 HRS
    // & 0 MINS".
    return fmt::format("{} HRS & {} MINS", left.hours().count(), left.minutes().count());
}

class SpinWait : public Screen {
public:
    // The screen beneath is remembered in the initialiser, before the body overwrites it.
    explicit SpinWait(Game& game) : Screen(game), screenBeneath_(game.currentScreen) {
        // While the pop-up is up, the back key closes nothing.
        game.currentScreen = CurrentScreen::None;
        root().addBackdrop("time-popup-2-bg.png").swallowTouches();
        root().addButton(closeLook, {413, 96}, [this] { close(); }).name = "noThanksButton";
        Text& text = root().addText(waitText(game), {boldFontName, 14}, {278, 168});
        text.anchor.x = 0;
        text.colour = {255, 202, 19};
    }

private:
    void close() {
        game_.currentScreen = screenBeneath_;
        dismiss();
    }

    CurrentScreen screenBeneath_;
};

} // namespace

std::unique_ptr<Scene> makeSpinWait(Game& game) {
    return std::make_unique<SpinWait>(game);
}

} // namespace quobble
