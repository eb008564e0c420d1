#pragma once

#include "drive/driver.h"

namespace quobble {

/// What the game shows, as one line of JSON. It takes the sounds and events that the host has noted since the last.
std::string dump(Driver& driver);

} // namespace quobble
