/*
 * Turns a knock on a crate into an explosion. The collision handler merely starts a short physics
 * timer; when that fires, the crate gives way to a fireball, a sound and an unseen sensor, and the
 * level is told through `onExplosion`. The sensor pushes the first body to enter it and then
 * removes itself.
 */
#include "levels/objects/blast.h"

#include "engine/scene.h"
#include "levels/common/playfield.h"

namespace quobble {
namespace {

constexpr float classicRadius = 40;
constexpr float tntTriggerForce = 1;

void explodeOnImpact(Playfield& field, Node& crate, BlastPush push) {
    crate.body()->onPostCollision = [&field, &crate, push, lit = false](const PostCollision& hit) mutable {
        // `lit` belongs to this handler and stays set, so further knocks before the timer fires
        // can't start a second explosion.
        if (lit || hit.force <= tntTriggerForce)
            return;
        lit = true;
        // The wait lets the collision report finish first. Exploding here would remove the crate
        // from within a handler that its own body holds.
        field.scene().physicsTimers().after(1ms, [&field, crate = NodeRef(crate), push] {
            explodeObject(field, *crate, push);
            if (field.onExplosion)
                field.onExplosion();
        });
    };
}

} // namespace

Sprite& addBlastSprite(Playfield& field, Vec2 centre) {
    return field.foreground().addSprite(GameConstants::blastFrames(), {188, 188}, centre);
}

Node& addBlastCircle(Playfield& field, Vec2 centre, float radius, BodyType type,
                     std::function<void(Node&, Node&)> onEntered) {
    Node& circle = field.group.addCircle(radius, centre);
    circle.visible = false;
    Body& body = circle.addBody({.type = type, .sensor = true, .gravityScale = 0});
    body.onCollision = [&circle, onEntered = std::move(onEntered)](const Collision& collision) {
        // Only the start of a contact counts; a body that leaves the circle isn't reported again.
        if (collision.phase == CollisionPhase::Began)
            onEntered(circle, collision.other);
    };
    return circle;
}

void explodeObject(Playfield& field, Node& object, BlastPush push) {
    // Copied before the node goes, since the fireball, the sensor and the push all need it.
    const Vec2 centre = object.position();
    object.remove();
    addBlastSprite(field, centre).playAndRemove();
    field.sound.playSound(blastSound);
    addBlastCircle(field, centre, classicRadius, BodyType::Dynamic, [centre, push](Node& circle, Node& entered) {
        // With the centre at 200, a body at 180 is pushed left, and one at exactly 200 goes right.
        const bool toLeft = !push.alwaysRight && entered.x() < centre.x;
        // The force acts at the blast's centre rather than the body's own, so it can also set the
        // body spinning.
        entered.body()->applyForce({toLeft ? -push.force : push.force, tinyBombYForce}, centre);
        circle.remove();
    });
}

LevelObject tntBox(float x, float y, BlastPush push) {
    return {.picture = "tnt.png",
            .size = boxSize,
            .position = {x, y},
            .material = gameConstants.tntBody,
            .place = [push](Playfield& field, const LevelObject& object) -> Node& {
                Node& crate = field.addPiece(object);
                explodeOnImpact(field, crate, push);
                return crate;
            }};
}

} // namespace quobble
