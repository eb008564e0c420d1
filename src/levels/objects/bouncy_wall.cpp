/*
 * Adds a spring to a plain static wall. After each contact the handler checks that a ball was
 * involved and the attempt isn't over, then plays the sound and replaces the ball's velocity.
 */
#include "levels/objects/bouncy_wall.h"

#include "levels/common/playfield.h"

namespace quobble {
namespace {

constexpr Sound springSound = "Bouncy Wall.wav";

void fling(Playfield& field, const Node& other, float reboundFactor) {
    // Once the attempt has ended, a ball gets just the ordinary bounce of the wall's material.
    if (!field.balls.kindOf(other) || hasEnded(field.phase))
        return;
    field.sound.playSound(springSound);
    // The speed is read after the bounce, so its sign already points away from the wall: -100 with
    // a factor of 3 becomes -300. Any rise or fall is cancelled.
    other.body()->setVelocity({other.body()->velocity().x * reboundFactor, 0});
}

} // namespace

LevelObject bouncyWall(float x, float y, float reboundFactor) {
    return {.picture = "bouncy-wall.png",
            .size = shortPlateSize,
            .position = {x, y},
            .bodyType = BodyType::Static,
            .material = gameConstants.bouncyWallBody,
            .name = "rebounce",
            .place = [reboundFactor](Playfield& field, const LevelObject& object) -> Node& {
                field.loadSound(springSound);
                Node& wall = field.addPiece(object);
                wall.body()->onPostCollision = [&field, reboundFactor](const PostCollision& hit) {
                    fling(field, hit.other, reboundFactor);
                };
                return wall;
            }};
}

} // namespace quobble
