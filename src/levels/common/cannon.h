#pragma once

#include "engine/group.h"
#include "levels/common/ball_kind.h"

#include <optional>

namespace quobble {

/// The cannon as it is drawn: a stand that stays where it is, and a group of parts that ride up and down on it.
class Cannon {
public:
    static constexpr float x = 70;
    static constexpr float startY = 231;
    /// How far above the barrel's pivot the rear wheel rides.
    static constexpr float rearWheelRise = 10;
    static constexpr Duration wheelPeriod = 50ms;

    /// Adds the normal cannon at its starting height. Without a `shelfPicture` it has no shelf.
    Cannon(Group& parent, std::string_view shelfPicture);

    Group& group() const { return group_; }
    Node& stand() const { return *stand_; }
    /// Null while the bomb's stand has taken the cannon's place.
    Sprite* barrel() const { return barrel_.get(); }

    /// Replaces the stand and all the parts with those of `kind`, every one level with the barrel.
    void rebuild(BallKind kind, float barrelY);
    /// Takes the cannon away and puts up the tiny bomb's stand.
    void replaceWithBombStand();

    /// Moves the parts as a drag to this height does.
    void moveTo(float y);
    /// Turns the barrel to fire at `degrees`, where 0 is straight to the right.
    void pointAt(float degrees);
    /// Jolts the rear wheel round to go with a shot at `degrees`.
    void kickRearWheel(float degrees);
    /// One step of the wheels, to be taken every `wheelPeriod`.
    void spinCannonWheels();

private:
    void replaceStand(std::string_view picture, Size size, Vec2 position);
    void addNormalParts(float y);

    Group& parent_;
    std::string_view shelfPicture_;
    Group& group_;
    NodeRef<> stand_;
    NodeRef<Sprite> barrel_;
    // Only the normal cannon has these.
    NodeRef<> shelf_;
    NodeRef<> rearWheel_;
    NodeRef<> mount_;
    NodeRef<> middleWheel_;
    NodeRef<> frontWheel_;
};

} // namespace quobble
