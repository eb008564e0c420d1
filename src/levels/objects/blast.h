#pragma once

#include "core/tuning.h"
#include "levels/common/level_object.h"

namespace quobble {

class Sprite;

/// What a classic blast does to the one body that it pushes.
struct BlastPush {
    /// Sideways, in newtons.
    float force = tinyBombXForce;
    /// Otherwise it pushes away from its centre.
    bool alwaysRight = false;
};

/// The fireball of any explosion, not yet playing.
Sprite& addBlastSprite(Playfield& field, Vec2 centre);

/// The unseen reach of an explosion: a sensor, the square around a circle, that reports each body as it enters.
Node& addBlastCircle(Playfield& field, Vec2 centre, float radius, BodyType type,
                     std::function<void(Node& circle, Node& entered)> onEntered);

/// Blows up the tiny bomb or a classic TNT box. The blast pushes the first body that it touches, even a wall; one that
/// touches nothing waits in the air until something comes.
void explodeObject(Playfield& field, Node& object, BlastPush push);

/// A very light classic crate that blows up at the least knock.
LevelObject tntBox(float x, float y, BlastPush push = {});

} // namespace quobble
