#pragma once

#include "levels/classic/tiny_bomb.h"
#include "levels/common/cannon.h"

namespace quobble {

/// What the player is about to use: it answers the ball bar, and swaps the cannon for another, or for the tiny bomb.
/// Every swap is a fade out, a rebuild and a fade in; the old cannon can still fire while it fades out.
class Armoury {
public:
    Armoury(Game& game, Playfield& field, Cannon& cannon, BallBar& bar, const ClassicVariations& variations);

    /// A swap has begun.
    Action onChange;

    /// False during a swap, and once the bomb is in the player's hand.
    bool takesPicks() const { return !changing_ && !bomb_.isCommitted(); }
    /// Does nothing when the slot is chosen already or is empty, or no ball is left.
    void pick(BarSlot slot);

    bool canFire() const { return !bombArmed_ && cannon_.barrel(); }
    bool owns(BallKind kind) const { return stock_.has(slotOf(kind)); }
    /// Pays for a ball that has been fired, and brings the normal cannon back after the last of its kind.
    void afterShot(BallKind fired);

    void dragTo(float y);
    void followPhase();

private:
    void select(BallKind kind);
    void armTinyBomb();
    void revertToNormalCannon();
    void afterExplosion();

    void beginChange(BarSlot slot, Action rebuild);
    void rebuild(BallKind kind, float barrelY);
    void convertBalls(BallKind kind);

    Playfield& field_;
    Cannon& cannon_;
    BallBar& bar_;
    const ClassicVariations& variations_;
    Stock stock_;
    TinyBomb bomb_;

    /// The form of the cannon that is shown, or that the bomb stands in for.
    BallKind ballKind_ = BallKind::Normal;
    bool bombArmed_ = false;
    bool changing_ = false;
    bool wheelsTurning_ = false;
    bool wheelsStalled_ = false;
    /// Where the next cannon is built: the height of the rear wheel, and not of the barrel, so each is a little higher.
    float cannonY_ = Cannon::startY - Cannon::rearWheelRise;
};

} // namespace quobble
