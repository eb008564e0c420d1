#pragma once

#include "engine/platform.h"

namespace quobble {

/// What the player sees in place of a page whose address is not among the settings.
inline Alert unsetAddressAlert() {
    return {.title = "Not Available", .message = "No address is set for this page.", .buttons = {"OK"}};
}

} // namespace quobble
