#pragma once

#include "drive/driver.h"

namespace quobble {

/// A player without sense or patience. It favours what can be pressed, so that it gets deep into the game, and does
/// only what a window lets a player do. The same seed makes the same moves.
class Monkey {
public:
    Monkey(Driver& driver, std::uint64_t seed) : driver_(driver), random_(seed) {}

    /// Hears that the monkey has agreed to a reset of all progress.
    Action onReset;

    /// Makes one move, and launches the game again if that closed it. Returns the move's name.
    std::string_view move();
    /// Lifts the finger and declines every alert.
    void letGo();
    bool isTouching() const { return finger_.has_value(); }
    Random& random() { return random_; }

private:
    void tap();
    void tapButton();
    void hammer();
    void press();
    void slide();
    void lift();
    void drag();
    void shoot();
    void pickSlot();
    void blink();
    void linger();
    void suspend();
    void jumpClock();
    void answer();
    void back();
    void restart();

    // Each falls back on a point anywhere when the screen has no such thing.
    Vec2 anywhere();
    Vec2 onAnything();
    Vec2 onButton();
    Vec2 onMovable();
    Vec2 onNode(bool (*suits)(const Node&));

    void tapAt(Vec2 position);
    void pressAt(Vec2 position);
    void waitUpTo(Duration longest);

    Driver& driver_;
    Random random_;
    /// Where it is, while it is down.
    std::optional<Vec2> finger_;
};

} // namespace quobble
