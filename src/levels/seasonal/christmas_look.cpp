/*
 * Gives the Christmas season its pictures, colours and wall ornaments as one constant description.
 * The levels name their furnishings by role, and this look supplies the picture for each role, so
 * a level's layout need not know the season's image files. The wall ornaments are the one part
 * that is code: a function held in the description, which adds them to whatever group it is given.
 */
#include "levels/seasonal/season_look.h"

namespace quobble {
namespace {

// Adds pictures only and gives them no bodies, so nothing can bounce off them. Of each pair of
// braces the first is the size and the second the position: the lights are 17 wide and 288 high,
// placed at 8, 135.
void deckTheWalls(Group& group) {
    group.addImage("left-wall-lights.png", {17, 288}, {8, 135});
    group.addImage("right-wall-bells.png", {34, 37}, {470, 11});
}

} // namespace

const SeasonLook& christmasLook() {
    // A compile-time constant, so it is ready before any code runs and does not depend on the
    // order in which other statics are set up. Every member therefore needs a value known to the
    // compiler, which is why the ornaments are a plain function with no captured state.
    static constexpr SeasonLook look{.mode = GameMode::Christmas,
                                     .background = "christmas-playing-bg.png",
                                     .floor = "platform-christmas.png",
                                     .rightWallX = 473,
                                     .ball = "box-boy-christmas.png",
                                     .hudColour = {0, 0, 0},
                                     .hudOutline = {255, 255, 255},
                                     .furnishings = {.metalPlate = "metal-plate-christmas.png",
                                                     .shortMetalPlate = "metal-plate-2-christmas.png",
                                                     .woodenPlate = "wooden-plate-halloween.png",
                                                     .movingPlate = "broom-christmas.png",
                                                     .rotatingBar = "rotate-bones-christmas.png"},
                                     .decorateWalls = deckTheWalls};
    // The same object on every call, so callers may keep the reference.
    return look;
}

} // namespace quobble
