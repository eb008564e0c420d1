#pragma once

#include "core/game_mode.h"
#include "engine/group.h"
#include "levels/seasonal/seasonal_record.h"

namespace quobble {

/// What all twenty levels of a season share.
struct SeasonLook {
    GameMode mode;
    std::string_view background;
    std::string_view floor;
    float rightWallX;
    std::string_view ball;
    Colour hudColour;
    /// The thin edge that keeps the HUD's words readable over whatever of the scenery lies behind them.
    Colour hudOutline;
    Furnishings furnishings;
    // Pictures only: a touch on one goes through to the background. Either may be null.
    void (*decorateBehindArena)(Group&, const Haunting&);
    void (*decorateWalls)(Group&);
};

const SeasonLook& halloweenLook();
const SeasonLook& christmasLook();

} // namespace quobble
