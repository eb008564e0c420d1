#pragma once

#include <string_view>

namespace quobble {

/// What a player should hear of why the game ends, above all one started from the desktop's menu, with no terminal to
/// read. Says it in one line on stderr and, where there is a display, in a message box too, which it waits to see
/// closed. A signal that ends the game meanwhile takes the box away with it.
void sayWhyTheGameEnds(std::string_view message);

} // namespace quobble
