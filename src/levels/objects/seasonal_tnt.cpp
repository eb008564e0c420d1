/*
 * Builds crates that go off on a hard knock or a touch of a named body, then leave a blast circle
 * that pushes what enters it. A collision lights the crate and sets two timers. The first swaps
 * the crate for its fireball and circle, and the second clears both away. What the push does is a
 * function chosen by the level, so the crate knows nothing of targets or directions. Targets are
 * looked up only when a push happens, since the level's description exists before its bodies do.
 */
#include "levels/objects/seasonal_tnt.h"

#include "engine/scene.h"
#include "levels/common/playfield.h"
#include "levels/objects/blast.h"

#include <cmath>

namespace quobble {
namespace {

class Crate {
public:
    // The initialisers read `tnt_`, not the parameter, which has been moved from by then. That
    // works because `tnt_` is declared before `underlay_`, and members are initialised in the
    // order of declaration. The collision handler keeps `this`, so the object has to stay where it
    // was made for as long as the body can call it.
    Crate(Playfield& field, const LevelObject& object, Tnt tnt)
        : field_(field), tnt_(std::move(tnt)), underlay_(tnt_.blastInFront ? nullptr : &field.underlay()),
          crate_(field.addPiece(object)), blastSprite_(addBlastSprite(field, object.position)) {
        // The fireball is made up front but hidden, so that going off only has to move it and show
        // it.
        blastSprite_->visible = false;
        if (underlay_)
            underlay_->insert(*blastSprite_);
        if (!tnt_.sound.empty())
            field.loadSound(tnt_.sound);
        crate_->body()->onPostCollision = [this](const PostCollision& hit) { explodeOnImpact(hit); };
    }

    // Good only until the crate goes off, as `explode` removes the node. The placing function
    // calls it straight after construction.
    Node& node() const { return *crate_; }

private:
    // Runs on each collision, yet lights the crate only once: without `lit_`, a second knock
    // before the crate is gone would set both timers again. The force must exceed the threshold,
    // so with `triggerForce` at 2 a knock of exactly 2 does nothing, unless the other body's name
    // matches.
    void explodeOnImpact(const PostCollision& hit) {
        // An empty text is found in every string, so without the first test a crate with no
        // trigger name would go off at any touch.
        const bool byTrigger = !tnt_.triggerName.empty() && hit.other.name.find(tnt_.triggerName) != std::string::npos;
        if (lit_ || (!byTrigger && hit.force <= tnt_.triggerForce))
            return;
        lit_ = true;
        // A blast that ran out during a pause would push nothing.
        Timers& timers = field_.scene().physicsTimers();
        // The wait lets the collision callback return first, so the crate is not removed from
        // within its own body's handler.
        timers.after(1ms, [this] { explode(); });
        // Counted from the trigger, not from the explosion: with `lasts` at 500ms the circle is
        // there for about 499ms. It has to be longer than the 1ms above, or the clearing could
        // come before there is a blast to clear.
        timers.after(tnt_.lasts, [this] { removeBlast(); });
    }

    void explode() {
        // Copied before the removal, because the fireball, the circle and every later push need
        // the place after the crate has gone.
        const Vec2 centre = crate_->position();
        crate_.remove();
        blastSprite_->setPosition(centre);
        blastSprite_->visible = true;
        blastSprite_->loop();
        // With an underlay the fireball was already put in its group by the constructor, and it
        // stays there.
        if (!underlay_)
            field_.foreground().insert(*blastSprite_);
        if (!tnt_.sound.empty())
            field_.sound.playSound(tnt_.sound);
        // The centre is captured by value, so a body that enters late is still pushed from where
        // the crate stood.
        blastCircle_ = addBlastCircle(field_, centre, tnt_.radius, BodyType::Static,
                                      [this, centre](Node&, Node& entered) { tnt_.push(field_, entered, centre); });
    }

    void removeBlast() {
        blastCircle_.remove();
        blastSprite_.remove();
    }

    Playfield& field_;
    // Must stay above `underlay_`, whose initialiser reads it.
    Tnt tnt_;
    /// Null when the fireball comes to the front.
    Group* underlay_;
    NodeRef<> crate_;
    NodeRef<Sprite> blastSprite_;
    NodeRef<> blastCircle_;
    bool lit_ = false;
};

} // namespace

// Only the sideways distance weakens the push, and the vertical part is simply the offset. With a
// base of 1000, a body 30 to the left and 10 above gets 1000 + 12 - 30 = 982, so the force is
// -982, -10. A body exactly in line with the centre is thrown to the right.
TntPush radialPush(float base) {
    return [base](Playfield&, Node& entered, Vec2 centre) {
        const Vec2 offset = entered.position() - centre;
        const float strength = base + 12 - std::abs(offset.x);
        entered.body()->applyForce({offset.x < 0 ? -strength : strength, offset.y}, centre);
    };
}

// Returns a lookup rather than a node, so it can be written into a level table before any
// playfield exists. The number follows the order of the level's objects, so an object inserted
// ahead of the target shifts it.
PushTarget objectNumber(int number) {
    return [number](Playfield& field) { return field.object(number); };
}

PushTarget devilNumber(int number) {
    return [number](Playfield& field) { return field.devils.sprite(number); };
}

// The force is the same wherever the target stands, and the body that entered is ignored. Two
// bodies entering therefore push the target twice. If the lookup yields null, nothing is pushed.
TntPush scriptedPush(PushTarget target, Vec2 force) {
    return [target = std::move(target), force](Playfield& field, Node&, Vec2 centre) {
        if (const Node* node = target(field))
            node->body()->applyForce(force, centre);
    };
}

// The settings are copied into the placing function, since the argument is usually a temporary in
// a level table. Each placing then hands a fresh copy to a new `Crate`, so one lit crate leaves no
// trace in the table.
LevelObject seasonalTnt(float x, float y, const Tnt& tnt) {
    return {.picture = "tnt.png",
            .size = boxSize,
            .position = {x, y},
            .material = gameConstants.tntBody,
            .place = [tnt](Playfield& field, const LevelObject& object) -> Node& {
                return field.scene().make<Crate>(field, object, tnt).node();
            }};
}

} // namespace quobble
