#pragma once

#include "levels/common/cannon.h"

namespace quobble {

/// Adds the crosshair, hidden.
Node& addTargetMarker(Group& group);

/// The crosshair, and the sums that turn a finger's place into the direction of a shot.
class Aim {
public:
    Aim(Group& group, Cannon& cannon);

    Node& targetMarker() const { return targetMarker_; }

    /// The finger has come down.
    void begin(Vec2 finger);
    void follow(Vec2 finger);
    /// The finger has left. The crosshair stays, faded, to show where the last shot went.
    void end();

    /// The direction, in degrees, in which a cannon at `muzzle` fires when the finger lets go here.
    static float launchAngle(Vec2 muzzle, Vec2 finger);

private:
    Cannon& cannon_;
    Node& targetMarker_;
};

} // namespace quobble
