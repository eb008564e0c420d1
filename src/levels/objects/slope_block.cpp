#include "levels/objects/slope_block.h"

#include "levels/common/playfield.h"

#include <array>

namespace quobble {
namespace {

Node& placeSlope(Playfield& field, const LevelObject& object) {
    // The picture's outline in convex slices, from the flat top on the right down to the ledge on the left.
    const std::array<Polygon, 6> slopeParts{{
        {{25.5, -71}, {90, -71}, {90, -43.5}, {26, -44.5}},
        {{26.5, -43}, {89.5, -41.5}, {89, 70}, {27.5, 70.5}},
        {{25.5, -42}, {26.5, 70.5}, {-1.5, 71}, {-5.5, -17}},
        {{-6.5, -17}, {-3, 70.5}, {-37, 71.5}, {-37, -1.5}},
        {{-38, 0}, {-37, 70.5}, {-70.5, 71.5}, {-74.5, 9}},
        {{-75, 25.5}, {-73.5, 70}, {-89.5, 71}, {-89.5, 27}},
    }};
    return field.embody(field.group.addImage(object.picture, object.size, object.position), object, slopeParts);
}

} // namespace

LevelObject slopeBlock(float x, float y) {
    return {.picture = "slop-bg.png",
            .size = {181, 143},
            .position = {x, y},
            .bodyType = BodyType::Static,
            .material = {.friction = 0.5F, .bounce = 0},
            .place = placeSlope};
}

} // namespace quobble
