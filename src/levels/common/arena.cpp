/*
 * Puts up a static floor and two walls, and names the floor so that a devil's collision listener
 * can recognise it.
 */
#include "levels/common/arena.h"

#include "core/anim/constants.h"

namespace quobble {

void addArena(Group& group, const ArenaPlan& plan) {
    const auto addSide = [&](std::string_view picture, Size size, Vec2 position, Material material) -> Node& {
        Image& side = group.addImage(picture, size, position);
        side.addBody({.type = BodyType::Static, .material = material, .fullRectangle = plan.fullRectangles});
        return side;
    };
    // Taken as centres, the positions below make the walls span 0 to 288, ending where the floor's
    // top begins (304 - 16).
    constexpr Size wallSize{15, 288};

    addSide(plan.floorPicture, {480, 32}, {240, 304}, gameConstants.floorBody).name = floorName;
    addSide("right-wall.png", wallSize, {plan.rightWallX, 144}, gameConstants.rightWallBody).name = "rightLine";
    addSide("left-wall.png", wallSize, {8, 144}, gameConstants.leftWallBody);
}

} // namespace quobble
