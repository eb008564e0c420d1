#pragma once

#include "core/sound_model.h"
#include "levels/common/cannon.h"

namespace quobble {

/// The tutorial's stack of two boxes and a devil, and the ball that is fired at it. After a shot that leaves the devil
/// standing, the stack is put up again for another.
class PracticeShot {
public:
    /// Puts up the stack, in front of what `parent` holds so far.
    PracticeShot(Group& parent, Cannon& cannon, SoundModel& sound);

    /// Lets the player aim by touching `surface`, until a shot has brought the devil to the floor.
    void start(Node& surface, Action onDevilDown);

private:
    void buildStack();
    Node& addPiece(std::string_view picture, float y, const Material& material);
    void listenForAim();
    void aim(const Touch& touch);
    void fire(float degrees);
    void checkForMiss();
    void endShot();
    bool isAllStill() const;

    Cannon& cannon_;
    SoundModel& sound_;
    Group& stack_;
    Node& targetMarker_;
    NodeRef<> surface_;
    NodeRef<> ball_;
    Action onDevilDown_;
    /// Live for as long as a shot is undecided.
    Timer watchdog_;
    /// One look is not enough: a bouncing ball is still at the top of its flight.
    bool wasStill_ = false;
};

} // namespace quobble
