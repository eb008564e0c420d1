/*
 * Passes connection checks and the connection error message to the platform.
 */
#include "core/anim/network.h"

namespace quobble::anim {

void checkInternet(Game& game) {
    // `internet` keeps its old value until the answer comes, and the game must still exist then.
    game.platform().network.check([&game](bool online) { game.internet = online; });
}

void connectionErrorAlert(Game& game) {
    game.platform().dialogs.showAlert({.title = "Connection Error!!",
                                       .message = "There is a problem connecting to the internet.",
                                       .buttons = {"OK"}});
}

} // namespace quobble::anim
