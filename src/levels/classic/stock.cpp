/*
 * Keeps the saved power-up counts and the ball bar in step. One table ties each bar slot to its
 * saved count, its reporting flag and its event name, and all the methods go through it. Counts
 * are not cached: they are read from the saves when asked for, and a use is written back and shown
 * in the same step.
 */
#include "levels/classic/stock.h"

#include "core/anim/analytics.h"

namespace quobble {
namespace {

// Pointers to members let the same code serve every power-up: `items.*count` picks the right field
// of whichever Items it is applied to.
struct PowerUp {
    int Items::*count;
    bool PowerUpEvents::*isReported;
    const char* event;
};

// The row is the slot's number less one, so the rows must follow the order of BarSlot, with the
// slot numbered 1 first. A slot numbered 0 would wrap to a huge index, and at() would throw
// std::out_of_range. That is why has() answers for Normal without coming here.
const PowerUp& powerUpIn(BarSlot slot) {
    static constexpr std::array<PowerUp, powerUpSlots.size()> powerUps{{
        {&Items::bouncyBall, &PowerUpEvents::bouncyBall, "Bouncy Ball Power Used"},
        {&Items::metalBall, &PowerUpEvents::metalBall, "Heavy Ball Power Used"},
        {&Items::tinyBomb, &PowerUpEvents::tinyBomb, "TinyBomb Power Used"},
    }};
    return powerUps.at(static_cast<std::size_t>(slot) - 1);
}

} // namespace

// The items are read once for all the slots, rather than through owned(), which reads them anew on
// each call. The game and the bar are held by reference and must outlive this object.
Stock::Stock(Game& game, BallBar& bar, PowerUpEvents events) : game_(game), bar_(bar), events_(events) {
    const Items items = game.saves.items().read();
    for (const BarSlot slot : powerUpSlots)
        bar.showCount(slot, items.*powerUpIn(slot).count);
}

int Stock::owned(BarSlot powerUp) const {
    return game_.saves.items().read().*powerUpIn(powerUp).count;
}

// Whether the use is reported depends on the level's flag for this power-up alone, not on the
// count.
void Stock::spend(BarSlot powerUp) {
    const PowerUp& spent = powerUpIn(powerUp);
    if (events_.*spent.isReported)
        anim::flurry_function(game_, spent.event);
    // The decrement comes before the value is passed on, so with 3 owned both the saved item and
    // the bar become 2. At 0 neither is touched, so the count can't go negative.
    game_.saves.items().update([&](Items& items) {
        if (items.*spent.count > 0)
            bar_.showCount(powerUp, --(items.*spent.count));
    });
}

} // namespace quobble
