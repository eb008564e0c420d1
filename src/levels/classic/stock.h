#pragma once

#include "core/game.h"
#include "levels/classic/classic_record.h"

namespace quobble {

/// The power-ups that the player owns, as the item file has them and the ball bar shows them.
class Stock {
public:
    /// Fills in the bar's counts.
    Stock(Game& game, BallBar& bar, PowerUpEvents events);

    int owned(BarSlot powerUp) const;
    /// Normal balls never run out.
    bool has(BarSlot slot) const { return slot == BarSlot::Normal || owned(slot) > 0; }
    /// Takes one, if there is one, and reports the use.
    void spend(BarSlot powerUp);

private:
    Game& game_;
    BallBar& bar_;
    PowerUpEvents events_;
};

} // namespace quobble
