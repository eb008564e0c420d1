#pragma once

#include "levels/classic/stock.h"
#include "levels/common/playfield.h"

namespace quobble {

/// The bomb itself, from the moment it appears on its stand: the player drags it anywhere and lets go, and four seconds
/// of play later it explodes.
class TinyBomb {
public:
    TinyBomb(Game& game, Playfield& field, Stock& stock, BlastPush push, Action onExploded);

    /// Fades a new bomb in on its stand, with instructions for a player who is new to it.
    void appear();
    /// Held or counting down: too late to pick something else.
    bool isCommitted() const { return state_ == State::Held || state_ == State::Dropped; }
    /// Makes a bomb that was not dropped deaf to touches. It stays until `clearAway`.
    void withdraw();
    void removeInstructions() const { bombInstructions_.remove(); }
    void clearAway() const;
    /// The countdown runs only during play.
    void followPhase();

private:
    enum class State { Absent, OnStand, Held, Dropped };

    void tinyBombListener(const Touch& touch);
    void drop();
    void bombCountdownTick();

    Game& game_;
    Playfield& field_;
    Stock& stock_;
    BlastPush push_;
    Action onExploded_;

    State state_ = State::Absent;
    NodeRef<Sprite> sprite_;
    NodeRef<> bombInstructions_;
    NodeRef<> countdownDigit_;
    int countdown_ = 0;
    Timer bombCountdownTimer_;
};

} // namespace quobble
