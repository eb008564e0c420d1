/*
 * Hangs a cup on a string of small links and plays a bell when something with a name strikes it
 * hard enough. The rope is built from the top down: a static anchor, then links each welded to the
 * one above, and finally the cup, which pivots on the lowest link. Only the cup is returned as the
 * object's main node, so the anchor and links have no place in the level's list.
 */
#include "levels/objects/bell_rope.h"

#include "levels/common/playfield.h"

namespace quobble {
namespace {

constexpr Sound bellSound = "Bell.wav";
constexpr float ropeFriction = 0.5F;
constexpr float linkPitch = 3;

/// Returns the lowest link.
const Node& hangRope(Playfield& field, const BellRope& rope, float x) {
    const Node& anchor =
        field.embody(field.group.addRectangle({10, 0}, {rope.anchorX, 0}),
                     {.bodyType = BodyType::Static,
                      .material = {.density = 0, .friction = ropeFriction, .bounce = rope.anchorBounce}});
    const Node* above = &anchor;
    // With no links at all, the anchor itself is returned and the cup pivots on that.
    for (int number = 1; number <= rope.linkCount; ++number) {
        // Links are 4 high but only 3 apart, so neighbours overlap by 1: the first is centred at
        // 4, the second at 7, the tenth at 31.
        const Node& link = field.addPiece({.picture = "rope-pattern.png",
                                           .size = {5, 4},
                                           .position = {x, 1 + linkPitch * static_cast<float>(number)},
                                           .material = {.density = 25, .friction = ropeFriction, .bounce = 0}});
        link.body()->weldTo(*above->body(), link.position());
        // The solver can't pass the weight up so many welds in one step: on them alone the rope bounces like elastic.
        link.body()->tetherTo(*anchor.body(), {x, 0});
        above = &link;
    }
    return *above;
}

void onCupCollision(Playfield& field, const PostCollision& hit, const BellRope& rope) {
    if (rope.silentAfterWin && field.phase == Phase::Completed)
        return;
    // Plates and the rope itself have no names, and leaning on them shouldn't ring it.
    const float ringingForce = field.balls.kindOf(hit.other) == BallKind::Metal ? 4 : 1;
    // The force has to exceed the limit: a metal ball at exactly 4 stays silent, while any other
    // named thing rings at 1.5.
    if (!hit.other.name.empty() && hit.force > ringingForce)
        field.sound.playSound(bellSound, 1);
}

} // namespace

LevelObject bellRope(const BellRope& rope) {
    return {.picture = "cup-type.png",
            .size = {25, 35},
            .position = {rope.anchorX + 5, rope.cupY},
            .material = {.density = rope.cupDensity, .friction = ropeFriction, .bounce = 0},
            .place = [rope](Playfield& field, const LevelObject& object) -> Node& {
                field.loadSound(bellSound);
                // The links share the cup's x, but nothing ties `cupY` to the rope's length. When
                // `linkCount` changes, `cupY` has to be adjusted with it.
                const Node& lastLink = hangRope(field, rope, object.position.x);
                Node& cup = field.addPiece(object);
                cup.body()->pivotTo(*lastLink.body(), cup.position());
                // The handler keeps its own copy of `rope`, so it doesn't depend on the level's
                // table staying alive.
                cup.body()->onPostCollision = [&field, rope](const PostCollision& hit) {
                    onCupCollision(field, hit, rope);
                };
                return cup;
            }};
}

} // namespace quobble
