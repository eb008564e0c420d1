/*
 * Averages the positions of the scene's visible dynamic leaves, shifts that mean by `targetPos` on
 * both axes, and presses and releases a finger there.
 */
#include "shots.h"

#include "core/tuning.h"

namespace quobble {

void shootAtTheStack(Host& host, const Scene& level) {
    Vec2 sum;
    float count = 0;
    level.root().forEachLeaf([&](const Node& node) {
        if (node.body() && node.body()->type() == BodyType::Dynamic && node.visible && node.alpha() > 0) {
            sum = sum + node.position();
            ++count;
        }
    });
    const Vec2 finger = sum * (1 / count) + Vec2{targetPos, targetPos};
    host.fingerDown(finger);
    host.fingerUp(finger);
}

} // namespace quobble
