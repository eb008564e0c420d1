#pragma once

#include "engine/group.h"
#include "engine/timers.h"
#include "levels/common/level_record.h"

#include <deque>

namespace quobble {

struct Devil {
    Sprite& sprite;
    /// He has touched the floor.
    bool floorFlag = false;
    Timer devilWakeTimer;

    Body& body() const { return *sprite.body(); }
};

/// A level's one or two devils: their faces between shots, and their meeting with the floor.
class Devils {
public:
    /// A devil has touched the floor. Each does so once.
    std::function<void(Devil&)> onLanded;
    /// A devil has frozen, and will pull his angry face in a moment.
    std::function<void(Devil&)> onIdle;

    void add(Group& group, const DevilPlace& place, bool fullRectangle);

    auto begin() { return devils_.begin(); }
    auto end() { return devils_.end(); }
    /// Counted from 1. Null when the level has no such devil.
    Sprite* sprite(int number);
    bool allLanded() const;

    /// The floor counts only once the player has done something, so a level is not won by waiting.
    void watchFloor(bool watching) { watchingFloor_ = watching; }
    /// Each devil freezes, or doesn't, on the toss of its own coin.
    void devilIdle();
    void cancelWakeUps();

private:
    void onDevilPostCollision(Devil& devil, const Node& other) const;

    /// A deque, because the listeners keep references.
    std::deque<Devil> devils_;
    bool watchingFloor_ = false;
};

} // namespace quobble
