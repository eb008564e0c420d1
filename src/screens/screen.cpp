/*
 * Gives screens their common ways out, with a click, and a network check.
 */
#include "screens/screen.h"

#include "core/anim/network.h"

namespace quobble {

void Screen::leaveFor(std::string scene) const {
    click();
    stage().changeScene(std::move(scene));
}

void Screen::dismiss() const {
    click();
    game_.buttonActive = true;
    stage().closePopUp();
}

bool requireNetwork(Game& game) {
    if (!game.isOnline())
        anim::connectionErrorAlert(game);
    // Asked again after the alert, so the answer is the state at return.
    return game.isOnline();
}

} // namespace quobble
