/*
 * Builds a static block that, after each collision with a ball, cancels the ball's sideways speed
 * and turns any rise into a fall. Other bodies meet it as an ordinary block. The settings travel
 * by value from the level's description into the collision handler.
 */
#include "levels/objects/spongy_wall.h"

#include "levels/common/playfield.h"

#include <cmath>

namespace quobble {
namespace {

constexpr Sound spongySound = "Spongy.mp3";
// For balls other than metal ones, whose threshold comes from the `Sponge`.
constexpr float soundForce = 4;

// Gives up early for anything that is not a ball, and for balls too once the level has ended,
// unless `worksAfterEnd` is set. The sound depends on the force, but the change of speed does not:
// even the softest touch stops a ball sideways.
void onSpongyCollision(Playfield& field, const PostCollision& hit, Sponge sponge) {
    const std::optional<BallKind> kind = field.balls.kindOf(hit.other);
    if (!kind || (hasEnded(field.phase) && !sponge.worksAfterEnd))
        return;
    if (hit.force > (kind == BallKind::Metal ? sponge.metalBallSoundForce : soundForce))
        field.sound.playSound(spongySound);
    Body& ball = *hit.other.body();
    // This runs after the collision is resolved, so it overrides the bounce. As y grows downwards,
    // the absolute value always points down: a ball leaving at 9, -3 goes on at 0, 3.
    ball.setVelocity({0, std::abs(ball.velocity().y)});
}

} // namespace

LevelObject spongyWall(float x, float y, Sponge sponge) {
    return {.picture = "spongy-wall.png",
            .size = boxSize,
            .position = {x, y},
            .bodyType = BodyType::Static,
            .material = gameConstants.spongyWallBody,
            .name = "spongy",
            .place = [sponge](Playfield& field, const LevelObject& object) -> Node& {
                // Loaded while the level is being set up, so that the first hit need not wait for
                // it.
                field.loadSound(spongySound);
                Node& wall = field.addPiece(object);
                // The handler holds the field by reference, so the field must outlive the wall's
                // body. The settings are a copy and carry no such condition.
                wall.body()->onPostCollision = [&field, sponge](const PostCollision& hit) {
                    onSpongyCollision(field, hit, sponge);
                };
                return wall;
            }};
}

} // namespace quobble
