/*
 * Swaps the cannon and the balls waiting for it when a slot is picked, a power-up runs out or the
 * bomb has gone off. Each swap has two halves: `beginChange` sets the flags and fades the old
 * cannon out, and the action given to it builds the new one when the fade is over. Until then
 * `ballKind_` names the old kind, and `changing_` tells the other methods to leave the cannon be.
 */
#include "levels/classic/armoury.h"

#include <algorithm>

namespace quobble {
namespace {

Node& addBallPicture(Group& group, BallKind kind) {
    switch (kind) {
    case BallKind::Bouncy: return group.addImage("bouncy-ball.png", {32, 32}, Balls::waitingPlace);
    case BallKind::Metal: return group.addImage("metal-ball.png", {48, 48}, Balls::waitingPlace);
    case BallKind::Normal: break;
    }
    return group.addImage("smiley-1-1.png", Balls::normalSize, Balls::waitingPlace);
}

void fadeIn(Node& node) {
    // Hidden at once, since the tween takes its starting alpha only when the event is done.
    node.setAlpha(0);
    node.animate({.alpha = 1});
}

} // namespace

Armoury::Armoury(Game& game, Playfield& field, Cannon& cannon, BallBar& bar, const ClassicVariations& variations)
    : field_(field), cannon_(cannon), bar_(bar), variations_(variations), stock_(game, bar, variations.powerUpEvents),
      bomb_(game, field, stock_, variations.bombPush, [this] { afterExplosion(); }) {
    field.onExplosion = [this] { afterExplosion(); };
    // Runs as long as the scene does and looks at the flags each time, so nothing has to stop or
    // restart it.
    field.scene().timers().every(Cannon::wheelPeriod, [this] {
        if (wheelsTurning_ && isLive(field_.phase))
            cannon_.spinCannonWheels();
    });
}

void Armoury::pick(BarSlot slot) {
    // Arming the bomb leaves `ballKind_` alone, so the flag has to be asked first.
    const BarSlot chosen = bombArmed_ ? BarSlot::TinyBomb : slotOf(ballKind_);
    if (slot == chosen || field_.balls.left() == 0 || !stock_.has(slot))
        return;
    if (slot == BarSlot::TinyBomb)
        armTinyBomb();
    else
        select(static_cast<BallKind>(slot));
}

void Armoury::afterShot(BallKind fired) {
    // Spent before the test below, so that the ball just fired is no longer counted when ownership
    // is asked.
    if (fired != BallKind::Normal)
        stock_.spend(slotOf(fired));
    // A swap that is already under way has the last word.
    if (!changing_ && !owns(ballKind_))
        revertToNormalCannon();
}

void Armoury::dragTo(float y) {
    cannon_.moveTo(y);
    // Kept without the wheel's rise, which `select` adds back for the bouncy cannon.
    cannonY_ = y - Cannon::rearWheelRise;
    const Ball* loaded = field_.balls.loaded();
    if (loaded && loaded->kind == BallKind::Metal && cannon_.barrel())
        cannon_.barrel()->setY(cannonY_);
}

void Armoury::followPhase() {
    bomb_.followPhase();
    // Sticks once set: with this variation the wheels stay still after the pause too, until
    // `rebuild` clears the flag.
    if (field_.phase == Phase::Paused && variations_.pauseStallsWheels)
        wheelsStalled_ = true;
    wheelsTurning_ = !changing_ && !wheelsStalled_;
}

void Armoury::select(BallKind kind) {
    bombArmed_ = false;
    bomb_.withdraw();
    if (!variations_.bombInstructionsLinger)
        bomb_.removeInstructions();
    cannon_.stand().animate({.alpha = 0});
    beginChange(slotOf(kind), [this, kind] {
        // The height is read when the fade is over, so a drag during the fade still counts.
        rebuild(kind, kind == BallKind::Bouncy ? cannonY_ + Cannon::rearWheelRise : cannonY_);
    });
}

void Armoury::armTinyBomb() {
    bombArmed_ = true;
    beginChange(BarSlot::TinyBomb, [this] {
        cannon_.replaceWithBombStand();
        fadeIn(cannon_.stand());
        bomb_.appear();
    });
}

void Armoury::revertToNormalCannon() {
    cannon_.stand().animate({.alpha = 0});
    beginChange(BarSlot::Normal, [this] { rebuild(BallKind::Normal, cannon_.barrel()->y()); });
}

// The bomb's own blast brings the cannon back. A crate's does too, unless the bomb has left its stand.
void Armoury::afterExplosion() {
    // `ballKind_` still holds what was loaded before the bomb, so that cannon returns. `select`
    // disarms the bomb, and a second call for the same blast does nothing.
    if (bombArmed_ && takesPicks() && field_.balls.left() > 0 && !hasEnded(field_.phase))
        select(ballKind_);
}

void Armoury::beginChange(BarSlot slot, Action rebuild) {
    changing_ = true;
    wheelsTurning_ = false;
    field_.sound.playSound(cannonChangeSound);
    bar_.showChosen(slot);
    onChange();
    // `rebuild` is the action passed in here, not the method of that name. The flag falls first,
    // so the action runs with the swap counted as over.
    cannon_.group().animate({.alpha = 0, .onComplete = [this, rebuild = std::move(rebuild)] {
                                 changing_ = false;
                                 rebuild();
                             }});
}

void Armoury::rebuild(BallKind kind, float barrelY) {
    ballKind_ = kind;
    wheelsStalled_ = false;
    wheelsTurning_ = true;
    bomb_.clearAway();
    cannon_.rebuild(kind, barrelY);
    fadeIn(cannon_.stand());
    fadeIn(cannon_.group());

    // A new smiley leaves from in front of the barrel, and a power-up from inside it.
    cannon_.group().toFront();
    // The new pictures join the field's group in front of the cannon, which is why a power-up
    // needs the cannon brought forward once more.
    convertBalls(kind);
    if (kind != BallKind::Normal)
        cannon_.group().toFront();
}

void Armoury::convertBalls(BallKind kind) {
    Balls& balls = field_.balls;
    // With 3 balls fired, 5 left and 2 metal ones owned, only balls 3 and 4 turn to metal and the
    // other three stay as they are. Going back to normal converts all 5.
    const int count = kind == BallKind::Normal ? balls.left() : std::min(balls.left(), stock_.owned(slotOf(kind)));
    for (int index = balls.fired(); index < balls.fired() + count; ++index)
        balls.load(index, addBallPicture(field_.group, kind), kind);
}

} // namespace quobble
