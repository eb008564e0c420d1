/*
 * Makes the ready-made pieces from which a level's layout is written, each at a given position.
 * `block()` names its picture outright, while `plate()` names a field of `Furnishings`, so a
 * plate's picture depends on the furnishings in use. The metal plates and the peg are fixed. A
 * piece counts as a box when it has a `boxType`, which is what `unnamedBoxes()` goes by.
 */
#include "levels/common/level_object.h"

namespace quobble {
namespace {

// Without a `boxType`, as for the pumpkin and the round ball, `unnamedBoxes()` passes the piece
// over.
LevelObject block(std::string_view picture, Vec2 position, Material material, std::optional<BoxType> boxType = {}) {
    return {.picture = picture, .size = boxSize, .position = position, .material = material, .boxType = boxType};
}

LevelObject plate(std::string_view Furnishings::*furnishing, Size size, Vec2 position, Material material) {
    return {.furnishing = furnishing, .size = size, .position = position, .material = material};
}

} // namespace

LevelObject paperBox(float x, float y) {
    return block("paper-box.png", {x, y}, gameConstants.paperBoxBody, BoxType::Paper);
}

LevelObject woodBox(float x, float y) {
    return block("wood-box.png", {x, y}, gameConstants.woodBoxBody, BoxType::Wood);
}

LevelObject brickBox(float x, float y) {
    return block("bricks.png", {x, y}, gameConstants.brickBoxBody, BoxType::Brick);
}

LevelObject metalBox(float x, float y) {
    return block("metal-box.png", {x, y}, gameConstants.metalBoxBody, BoxType::Metal);
}

LevelObject metalPlate(float x, float y) {
    return plate(&Furnishings::metalPlate, longPlateSize, {x, y}, gameConstants.metalPlateBody).fixed();
}

LevelObject shortMetalPlate(float x, float y) {
    return plate(&Furnishings::shortMetalPlate, shortPlateSize, {x, y}, gameConstants.metalPlateBody).fixed();
}

LevelObject woodenPlate(float x, float y) {
    return plate(&Furnishings::woodenPlate, longPlateSize, {x, y}, gameConstants.woodenPlateBody);
}

LevelObject pumpkinBox(float x, float y) {
    return block("pumpkin-box.png", {x, y}, gameConstants.pumpkinBoxBody);
}

LevelObject roundBall(float x, float y) {
    return block("round-ball.png", {x, y}, gameConstants.roundBallBody);
}

LevelObject metalPeg(float x, float y) {
    // It looks like a metal box, but has the default material and no `boxType`.
    return block("metal-box.png", {x, y}, Material{}).sized(10, 10).fixed();
}

// Works on its own copy, so a list that the caller doesn't move in stays as it was.
std::vector<LevelObject> unnamedBoxes(std::vector<LevelObject> objects) {
    for (LevelObject& object : objects) {
        if (object.boxType)
            object = object.unnamed();
    }
    return objects;
}

} // namespace quobble
