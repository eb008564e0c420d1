#include "core/anim/prize_buttons.h"

#include "core/anim/analytics.h"
#include "core/anim/network.h"

#include <algorithm>

namespace quobble::anim {
namespace {

DateStamp midnightBefore(DateStamp stamp) {
    return std::chrono::floor<std::chrono::days>(stamp);
}

bool isSpinDue(DateStamp lastSpin, DateStamp now) {
    return midnightBefore(now) > midnightBefore(lastSpin) || now - lastSpin >= spinWait;
}

// Each of the two pop-ups sets `currentScreen` for as long as it is up.
void openDailyPrize(Game& game) {
    const DateStamp now = dateStampOf(game.now());
    const Items items = game.saves.items().update([now](Items& stored) {
        stored.currDate = now;
        // The clock was set back, so the wait starts again. Yesterday's last second would end it at once.
        if (stored.slotDate && now <= *stored.slotDate)
            stored.slotDate = stored.slotDateOs = std::max(now - 1s, midnightBefore(now));
    });
    if (!items.slotDate)
        flurry_function(game, "zq_dailyPrize");
    game.stage.openPopUp(!items.slotDate || isSpinDue(*items.slotDate, now) ? "slots" : "slots-remTime");
}

void openSharing(Game& game) {
    const std::optional<DateStamp> now = game.saves.items().read().currDate;
    if (game.shareDate && now && *now - *game.shareDate >= shareWait) {
        game.saves.items().update(&Items::endShareWait);
        game.shareDate.reset();
    }
    if (!game.shareDate)
        flurry_function(game, "zq_unlockBall");
    game.stage.openPopUp(game.shareDate ? "shareScreen-remTime" : "shareScreen");
}

/// The handler of a button whose pop-up needs the network and silences the other buttons.
Action whenOnline(Game& game, void (*openPopUp)(Game&)) {
    return [&game, openPopUp] {
        if (!game.buttonActive || game.fullAdFlag)
            return;
        game.sound.playSound(tapSound);
        if (game.isOnline()) {
            game.buttonActive = false;
            openPopUp(game);
        } else {
            connectionErrorAlert(game);
        }
    };
}

} // namespace

void loadXml(Game& game) {
    game.saves.items().update([&game](Items& items) { items.currDate = dateStampOf(game.now()); });
}

Button& slotModule(Game& game, Group& group, const ButtonLook& look, Vec2 position) {
    Button& button = group.addButton(look, position, whenOnline(game, openDailyPrize));
    button.name = "slotButton";
    return button;
}

Button& shareModule(Game& game, Group& group, const ButtonLook& look, Vec2 position) {
    loadXml(game);
    Button& button = group.addButton(look, position, whenOnline(game, openSharing));
    button.name = "shareButton";
    return button;
}

} // namespace quobble::anim
