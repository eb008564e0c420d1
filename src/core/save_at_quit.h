#pragma once

#include "core/game.h"

#include <optional>
#include <string>

namespace quobble {

/// At the quit: writes once more every save and every result whose write failed, whatever the reason. Returns what the
/// player is to be told where some of the progress of this launch is still not kept: one line that names each file.
std::optional<std::string> saveAtQuit(Game& game);

} // namespace quobble
