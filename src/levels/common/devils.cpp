/*
 * Keeps a level's devils, freezes them at random for a second, and notes their first watched touch
 * of the floor. The collision listener set in `add()` leads to `onLanded`, and `devilIdle()` leads
 * to `onIdle`. Both callbacks must be set before they can be reached, as an empty `std::function`
 * throws when called.
 */
#include "levels/common/devils.h"

#include "core/anim/sprites.h"
#include "engine/scene.h"
#include "levels/common/arena.h"

#include <algorithm>

namespace quobble {

void Devils::add(Group& group, const DevilPlace& place, bool fullRectangle) {
    Devil& devil = devils_.emplace_back(Devil{anim::devilAnim(group)});
    devil.sprite.setPosition({place.x, place.y});
    devil.sprite.setRotation(place.rotation);
    Body& body = devil.sprite.addBody({.material = gameConstants.devilBody, .fullRectangle = fullRectangle});
    // The listener keeps `this`, so the `Devils` must not be moved once it has a devil.
    body.onPostCollision = [this, &devil](const PostCollision& hit) { onDevilPostCollision(devil, hit.other); };
}

Sprite* Devils::sprite(int number) {
    // Number 0 wraps to a huge index and so gives null too.
    const auto index = static_cast<std::size_t>(number - 1);
    return index < devils_.size() ? &devils_[index].sprite : nullptr;
}

bool Devils::allLanded() const {
    // True also when there are no devils.
    return std::ranges::all_of(devils_, &Devil::floorFlag);
}

void Devils::devilIdle() {
    for (Devil& devil : devils_) {
        Scene& scene = devil.sprite.scene();
        if (!scene.random().coinFlip())
            continue;
        devil.sprite.stop();
        devil.devilWakeTimer.cancel();
        devil.devilWakeTimer = scene.timers().after(1s, [&devil] { devil.sprite.play(anim::devilAngryFrames); });
        onIdle(devil);
    }
}

void Devils::cancelWakeUps() {
    for (Devil& devil : devils_)
        devil.devilWakeTimer.cancel();
}

void Devils::onDevilPostCollision(Devil& devil, const Node& other) const {
    // A touch reported while the floor is not watched leaves no flag, so it takes a later report
    // to land the devil.
    if (!watchingFloor_ || devil.floorFlag || other.name != floorName)
        return;
    devil.floorFlag = true;
    onLanded(devil);
}

} // namespace quobble
