#pragma once

#include "engine/group.h"

namespace quobble {

/// Adds the classic backdrop and the sea behind its porthole. Returns the backdrop, which takes the aim.
Node& addShipsHold(Group& group, bool withBubbles);

} // namespace quobble
