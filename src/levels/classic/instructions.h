#pragma once

#include "levels/classic/classic_record.h"

namespace quobble {

/// Lays the overlay's pictures over `parent`, and returns their group. The level removes it.
Group& addInstructions(Group& parent, const InstructionOverlay& overlay, Action onContinue);

} // namespace quobble
