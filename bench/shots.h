#pragma once

#include "desktop/host.h"

namespace quobble {

/// Fires the level's next ball into the middle of all that can fall.
void shootAtTheStack(Host& host, const Scene& level);

} // namespace quobble
