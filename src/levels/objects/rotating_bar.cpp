/*
 * Builds a bar that turns about its own centre, pinned to a static, unseen block that is made
 * along with it.
 */
#include "levels/objects/rotating_bar.h"

#include "levels/common/playfield.h"

namespace quobble {
namespace {

// Hiding the block stops only its drawing: it still gets a static body, with friction and bounce
// of its own.
Node& addPivotBlock(Playfield& field, Vec2 position) {
    Node& block = field.group.addRectangle({20, 20}, position);
    block.visible = false;
    return field.embody(block,
                        {.bodyType = BodyType::Static, .material = {.density = 2, .friction = 0.5F, .bounce = 0.3F}});
}

} // namespace

LevelObject rotatingBar(float x, float y, Vec2 pivotBlock) {
    return {.furnishing = &Furnishings::rotatingBar,
            .size = longPlateSize,
            .position = {x, y},
            .material = gameConstants.bonesBody,
            .place = [pivotBlock](Playfield& field, const LevelObject& object) -> Node& {
                // The block comes first because the pin needs a second body to hold on to.
                const Node& block = addPivotBlock(field, pivotBlock);
                Node& bar = field.addPiece(object);
                // The pin goes through the bar's position, not the block's. A bar at 242, 186 with
                // its block at 247, 174 turns about 242, 186, and the block merely anchors it.
                bar.body()->pivotTo(*block.body(), bar.position());
                return bar;
            }};
}

} // namespace quobble
