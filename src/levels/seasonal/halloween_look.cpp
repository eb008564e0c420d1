/*
 * Gives the Halloween levels their look: a constant table of pictures, colours and sizes, plus a
 * hook that draws the spider, bats, ghost and cats. SeasonalLevel calls the hook through
 * decorateBehindArena while it builds its scenery. From then on the scene's timers keep the spider
 * and the ghost moving through sway().
 */
#include "engine/scene.h"
#include "levels/seasonal/season_look.h"

namespace quobble {
namespace {

/// Moves a node away by `offset` and back again, each in `time`.
void sway(Node& node, Vec2 offset, Duration time) {
    // Read afresh at each call, so one sway has to be over before the next begins, or the node
    // would come to rest off its place.
    const Vec2 home = node.position();
    const auto swayBack = [&node, home, time] { node.animate({.x = home.x, .y = home.y, .time = time}); };
    node.animate({.x = home.x + offset.x, .y = home.y + offset.y, .time = time, .onComplete = swayBack});
}

void haunt(Group& group, const Haunting& haunting) {
    Node& spider = group.addImage("spider.png", {46, 170}, {38, -40});
    spider.anchor = {0.5F, 0};
    // The default two bats land at x 128 and 198, and a count of 0 adds none.
    for (int bat = 0; bat < haunting.bats; ++bat)
        group.addImage("bat.png", {72, 56}, {128 + 70 * bat, haunting.batY});

    Timers& timers = group.scene().timers();
    if (haunting.ghost) {
        // The ghost is added once, as the lambda is built, not at each tick. Out and back take 1s
        // + 1s, the whole period.
        timers.every(2s, [&spider, &ghost = group.addImage("ghost.png", {100, 110}, {310, 75})] {
            sway(spider, {10, 0}, 1s);
            sway(ghost, {10, 10}, 1s);
        });
    } else {
        // Out and back take 1000ms, which leaves the spider still for the last 200ms of each
        // period.
        timers.every(1200ms, [&spider] { sway(spider, {10, 0}, 500ms); });
    }

    if (haunting.leftCat)
        group.addImage("cat-1.png", {50, 76}, {154, 249});
    if (haunting.rightCat)
        group.addImage("cat-2.png", {79, 76}, {haunting.rightCatX, 249});
}

} // namespace

const SeasonLook& halloweenLook() {
    // decorateWalls is left out and so is null, which addScenery() tests for.
    static constexpr SeasonLook look{.mode = GameMode::Halloween,
                                     .background = "halloween-playing-bg.png",
                                     .floor = "platform-halloween.png",
                                     .rightWallX = 472,
                                     .ball = "box-boy-halloween.png",
                                     .hudOutline = {29, 19, 64},
                                     .furnishings = {.metalPlate = "metal-plate-halloween.png",
                                                     .shortMetalPlate = "metal-plate-2-halloween.png",
                                                     .woodenPlate = "wooden-plate-halloween.png",
                                                     .movingPlate = "broom.png",
                                                     .rotatingBar = "rotate-bones.png"},
                                     .decorateBehindArena = haunt};
    return look;
}

} // namespace quobble
