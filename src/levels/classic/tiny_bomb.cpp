/*
 * Runs one bomb at a time through its states: appear() puts it on the stand, a touch makes it
 * Held, letting go makes it Dropped, and the last tick of the countdown explodes it and returns to
 * Absent. Touches drive the first half and a repeating timer the second. The owner calls
 * followPhase() when the phase of play changes, since the timer doesn't watch the phase itself.
 */
#include "levels/classic/tiny_bomb.h"

#include "core/anim/sprites.h"

namespace quobble {
namespace {

constexpr int fuseSeconds = 4;
// Compared with a counter that drop() raises, so the instructions appear while it stands at 0, 1
// or 2 and stop after the third drop. A bomb that appears but is never dropped doesn't count.
constexpr int dropsWithInstructions = 3;

} // namespace

// The touch handler and the timer capture `this`, so the object must stay at the same address
// while a bomb is out.
TinyBomb::TinyBomb(Game& game, Playfield& field, Stock& stock, BlastPush push, Action onExploded)
    : game_(game), field_(field), stock_(stock), push_(push), onExploded_(std::move(onExploded)) {}

void TinyBomb::appear() {
    state_ = State::OnStand;
    sprite_ = anim::tinyBombAnim(field_.group);
    sprite_->name = "tinyBomb";
    sprite_->setPosition({81, 210});
    sprite_->setAlpha(0);
    sprite_->animate({.alpha = 1});
    sprite_->onTouch([this](const Touch& touch) {
        tinyBombListener(touch);
        return true;
    });
    if (game_.tinyBombUsedFlag < dropsWithInstructions)
        bombInstructions_ = field_.group.addImage("tiny-bomb-instructions.png", {147, 209}, {100, 217});
}

// Absent makes isCommitted() false, while the sprite itself stays on screen. There may be no
// sprite yet, hence the test.
void TinyBomb::withdraw() {
    state_ = State::Absent;
    if (sprite_)
        sprite_->onTouch(nullptr);
}

void TinyBomb::clearAway() const {
    sprite_.remove();
    removeInstructions();
}

void TinyBomb::followPhase() {
    if (field_.phase == Phase::Playing)
        bombCountdownTimer_.resume();
    else
        bombCountdownTimer_.pause();
}

// The phase of play matters only for picking the bomb up; a drag already begun carries on if the
// phase changes. Moves and releases that don't belong to a hold are ignored.
void TinyBomb::tinyBombListener(const Touch& touch) {
    if (touch.phase == TouchPhase::Began && isLive(field_.phase)) {
        state_ = State::Held;
        sprite_->takeFocus();
    } else if (state_ != State::Held) {
        return;
    } else if (touch.phase == TouchPhase::Moved) {
        sprite_->setPosition(touch.position);
    } else if (touch.phase == TouchPhase::Ended) {
        drop();
    } else {
        // A touch that is broken off costs nothing: the bomb can be picked up again from where it
        // was left, and no power-up has been spent.
        state_ = State::OnStand;
    }
}

// This is the point of no return: the bomb can't be touched again, and only now is it taken from
// the stock.
void TinyBomb::drop() {
    state_ = State::Dropped;
    sprite_->onTouch(nullptr);
    sprite_->loop();
    removeInstructions();
    stock_.spend(BarSlot::TinyBomb);
    ++game_.tinyBombUsedFlag;

    countdown_ = fuseSeconds;
    const auto tick = [this] { bombCountdownTick(); };
    bombCountdownTimer_ = field_.scene().timers().every(1s, tick, fuseSeconds);
    // The finger may have let go when play was no longer running, so the new timer is paused at
    // once if need be.
    followPhase();
}

// With a fuse of 4, the first three ticks show blast3.png, blast2.png and blast1.png, and the
// fourth explodes the bomb. Each tick first takes away the digit of the one before.
void TinyBomb::bombCountdownTick() {
    countdownDigit_.remove();
    if (--countdown_ > 0) {
        countdownDigit_ = field_.group.addImage("blast" + std::to_string(countdown_) + ".png", {53, 58}, frameCentre);
        return;
    }
    // The state is cleared before the blast, so isCommitted() is already false when onExploded_
    // runs at the end.
    state_ = State::Absent;
    field_.devils.watchFloor(true);
    explodeObject(field_, *sprite_, push_);
    onExploded_();
}

} // namespace quobble
