#include "levels/common/watchdog.h"

#include "levels/common/arena.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quobble {
namespace {

constexpr float devilRestSpeed = 5;
constexpr float ballRestSpeed = 1;
/// A ball lower than this is on the floor.
constexpr float floorLevelY = 270;
constexpr float ballGoneY = 1000;
/// Nothing slows a rolling ball, so it is stopped after this many readings of the same speed.
constexpr int mostRestTicks = 3;

/// What has left the world keeps its speed for ever, and counts as still.
bool rollsAtLeast(const Node& node, float speed) {
    return node.y() <= outOfWorldY && std::abs(node.body()->velocity().x) >= speed;
}

} // namespace

bool Watchdog::findsAllAtRest() {
    const bool othersRest = !isWaiting(true) && brakeDevils() && !isWaiting(false);
    for (Ball& ball : balls_.all()) {
        if (raisesBalls)
            ball.node->toFront();
        if (othersRest && !brakeBall(ball))
            return false;
    }
    return othersRest;
}

bool Watchdog::isWaiting(bool sparingDevils) const {
    return std::ranges::any_of(awaited_, [sparingDevils](const Awaited& awaited) {
        return awaited.sparesDevils == sparingDevils && rollsAtLeast(*awaited.node, awaited.speed);
    });
}

bool Watchdog::brakeDevils() {
    return std::ranges::all_of(devils_, [](const Devil& devil) {
        const bool still = !rollsAtLeast(devil.sprite, devilRestSpeed);
        if (still)
            devil.body().setVelocity({});
        return still;
    });
}

bool Watchdog::brakeBall(Ball& ball) const {
    const float speed = ball.body().velocity().x;
    const bool unchanged = speed == std::exchange(ball.preVel, speed);
    if (std::abs(ball.node->y()) > ballGoneY)
        return true;

    bool stops = false;
    if (unchanged) {
        stops = ++ball.restTicks > mostRestTicks;
        if (stops)
            ball.restTicks = 0;
    } else {
        stops = std::abs(speed) < (ball.node->y() > floorLevelY ? floorRestSpeed : ballRestSpeed);
    }
    if (stops)
        ball.body().setVelocity({});
    return stops || speed == 0;
}

} // namespace quobble
