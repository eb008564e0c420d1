/*
 * Moves two pictures so that the waiting balls seem to roll up to the cannon one after the other.
 * Neither picture is a ball in play: the number left is read from `Balls`, and the height from the
 * cannon's barrel. After each advance the two start over from fixed places, so the same pair
 * serves any number of shots.
 */
#include "levels/seasonal/ball_queue.h"

namespace quobble {
namespace {

constexpr float shelfX = 32;
constexpr float outOfSightX = -20;
constexpr float entranceX = -50;

} // namespace

// Both pictures go into the cannon's group. The first starts on the shelf, the second far off to
// the left until the first advance brings it to the entrance.
BallQueue::BallQueue(Cannon& cannon, const Balls& balls, std::string_view picture)
    : cannon_(cannon), balls_(balls),
      queuedBallIcon_(cannon.group().addImage(picture, Balls::normalSize, {shelfX, shelfY()})),
      secondQueuedBallIcon_(cannon.group().addImage(picture, Balls::normalSize, {-550, 221})) {}

// Changes only the height, so a slide along x can go on while the barrel moves.
void BallQueue::followCannon() {
    queuedBallIcon_.setY(shelfY());
    secondQueuedBallIcon_.setY(shelfY());
}

// Relies on the count of balls already being up to date. With 2 left, the first picture rolls from
// the shelf to the cannon and the second from -50 to the shelf at 32. With 1 left, only the first
// rolls. With 0 left, they wait at -20 and -50.
void BallQueue::advance() {
    // After a quick second shot, the slides of the first would bring back a ball that is gone.
    queuedBallIcon_.stopAnimating();
    secondQueuedBallIcon_.stopAnimating();
    queuedBallIcon_.toBack();
    // The first picture jumps back to the shelf, where the second came to rest last time. They
    // share one image, so the exchange does not show.
    queuedBallIcon_.setPosition({balls_.left() > 0 ? shelfX : outOfSightX, shelfY()});
    secondQueuedBallIcon_.setPosition({entranceX, shelfY()});

    if (balls_.left() > 0)
        queuedBallIcon_.animate({.x = Cannon::x, .time = 400ms, .delay = 50ms});
    // Starts 50ms after the first picture, which gives that one time to leave the shelf, and both
    // arrive at 400 to 450ms.
    if (balls_.left() > 1)
        secondQueuedBallIcon_.animate({.x = shelfX, .time = 300ms, .delay = 100ms});
}

// Read from the barrel at every call and never stored, so it is right only for the moment. A
// barrel at y 200 puts the shelf at 208.
float BallQueue::shelfY() const {
    return cannon_.barrel()->y() + 8;
}

} // namespace quobble
