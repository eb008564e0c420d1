#pragma once

#include "engine/group.h"

namespace quobble {

/// What a reel can show, in the order of the pictures.
enum class ReelSymbol { HeavyBall, TinyBomb, BouncyBall, Devil, TwoBouncyBalls, ThreeBouncyBalls };

/// A column of strips, one for each symbol, that runs down behind a window of the slot machine.
class Reel {
public:
    static constexpr Duration stopTime = 1000ms;

    /// The reel starts on `first`, and the other symbols follow in their order.
    Reel(Group& parent, float x, ReelSymbol first);

    /// Turns until it is stopped.
    void turn();
    /// Comes to rest on the symbol in `stopTime`.
    void stopOn(ReelSymbol symbol);

private:
    Group& column_;
    int first_;
};

} // namespace quobble
