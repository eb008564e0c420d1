/*
 * Keeps a level's balls in a vector sized once, and moves `fired_` along it as they are shot.
 * `load()` attaches a waiting ball and its collision listener, `fire()` sets it moving, and the
 * listener then plays the hit sound and speeds up a bouncy ball. The listeners hold references
 * into the vector, so it must not be resized.
 */
#include "levels/common/balls.h"

#include "core/anim/constants.h"

#include <algorithm>

namespace quobble {
namespace {

constexpr float audibleForce = 10;

// A bouncy ball leaves the cannon, and every hard hit, this much faster, until it bursts.
constexpr float bouncyGain = 1.5F;
constexpr float bouncyForce = 2;
constexpr int bouncyHits = 7;

} // namespace

Balls::Balls(SoundModel& sound, const Phase& phase, int ballCount)
    : sound_(sound), phase_(phase), balls_(static_cast<std::size_t>(ballCount)) {}

void Balls::load(int index, Node& node, BallKind kind) {
    Ball& ball = at(index);
    ball.node.remove();
    // A fresh `Ball` also clears the aim flag, the hit count and the watchdog's notes of the one
    // before.
    ball = {.node = node, .kind = kind};

    node.name = "ball" + std::to_string(index + 1);
    const Material& material = kind == BallKind::Metal ? gameConstants.metalBallBody : gameConstants.ballBody;
    // Kinematic keeps gravity off the ball until `fire()` makes it dynamic.
    Body& body = node.addBody({.type = BodyType::Kinematic, .material = material, .bullet = true});
    body.onPostCollision = [this, &ball](const PostCollision& hit) { onBallPostCollision(ball, hit.force); };
}

void Balls::fire(Vec2 from, Vec2 velocity) {
    // There must be a ball left, or `at` throws.
    Ball& ball = at(fired_++);
    ball.node->setPosition(from);
    ball.body().setType(BodyType::Dynamic);
    ball.body().setVelocity(ball.kind == BallKind::Bouncy ? velocity * bouncyGain : velocity);
    ball.preVel = ball.body().velocity().x;
}

std::optional<BallKind> Balls::kindOf(const Node& node) const {
    const auto ball = std::ranges::find(balls_, &node, [](const Ball& each) { return each.node.get(); });
    return ball == balls_.end() ? std::nullopt : std::optional(ball->kind);
}

void Balls::onBallPostCollision(Ball& ball, float force) {
    if (hasEnded(phase_))
        return;
    if (force > audibleForce)
        sound_.playSound(ballHitSound);
    if (ball.kind == BallKind::Bouncy && force > bouncyForce) {
        ball.body().setVelocity(ball.body().velocity() * bouncyGain);
        // The seventh hard hit bursts the ball. It is hidden and made a sensor rather than
        // removed, so its node can still be used below.
        if (++ball.collisionCount >= bouncyHits) {
            ball.node->visible = false;
            ball.body().makeSensor();
        }
    }
    ball.node->toFront();
}

} // namespace quobble
