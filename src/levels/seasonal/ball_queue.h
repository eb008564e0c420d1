#pragma once

#include "levels/common/balls.h"
#include "levels/common/cannon.h"

namespace quobble {

/// The two pictures that stand for the waiting balls: after a shot one rolls from the shelf into the cannon, and the
/// other rolls in to take its place.
class BallQueue {
public:
    BallQueue(Cannon& cannon, const Balls& balls, std::string_view picture);

    void followCannon();
    void advance();

private:
    float shelfY() const;

    Cannon& cannon_;
    const Balls& balls_;
    Node& queuedBallIcon_;
    Node& secondQueuedBallIcon_;
};

} // namespace quobble
