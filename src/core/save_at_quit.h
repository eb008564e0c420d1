#pragma once

#include "core/game.h"

#include <optional>
#include <string>

namespace quobble {

/// At the quit: makes the saves' folder again where another program deleted it, makes the table's last use, and writes
/// once more every save whose write failed, whatever the reason, or that another program deleted. Returns what the
/// player is to be told where some of the progress of this launch is still not kept: one line that names each file, or
/// the folder.
std::optional<std::string> saveAtQuit(Game& game);

} // namespace quobble
