/*
 * Keeps earlier forms of some Halloween, Christmas and Classic levels playable beside the current
 * ones. Each set of records is a static inside its own function, built on the first call and never
 * moved, because the scenes made from the seasonal ones refer to them instead of copying them.
 * addSupersededScenes() passes the seasonal sets to addSeason() and adds the one classic level
 * itself.
 */
#include "levels/superseded/superseded_levels.h"

#include "levels/classic/classic_levels.h"
#include "levels/objects/all.h"
#include "levels/seasonal/seasonal_levels.h"

namespace quobble {
namespace {

// Sets these scene names apart: without it, an old level would get the same name as a current one
// of its mode and number.
constexpr std::string_view oldSuffix = "-old";

// clang-format off
const std::vector<SeasonalRecord>& oldHalloweenLevels() {
    // Fields left out keep their defaults, which shows most in the haunting. Level 2 gets two
    // bats, a twitching spider and both cats, the right one at x 424. Level 7 has no bats, and its
    // ghost makes the spider sway slowly. Levels 10 and 13 name no haunting at all, so they get
    // two bats and the twitching spider. In level 2 the crate's triggerName has to match the name
    // given to the rotating bar, so change both together.
    static const std::vector<SeasonalRecord> levels{
        // The crate stands square on its box.
        {.number = 2, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {paperBox(305, 175).onFloor(), metalPlate(382, 224), metalPlate(204, 145),
                          shortMetalPlate(288, 199).flat(), shortMetalPlate(288, 263).flat(),
                          movingPlate(124, 137, {.axis = Axis::Y, .minBound = 80, .maxBound = 240, .speed = 7}),
                          rotatingBar(344, 95, {337, 83}).named("rotatingobj"),
                          seasonalTnt(305, 143, {.triggerName = "rotatingobj", .push = radialPush(800),
                                                 .sound = "Shotgun_Blast.mp3"})},
         .devils = {{273, 175}, {273, 239}},
         .variations = {.haunting = {.leftCat = true, .rightCat = true}}},

        // Only the skip count has moved since.
        {.number = 7, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(315, 271).onFloor(), shortMetalPlate(344, 256), shortMetalPlate(246, 256),
                          seasonalTnt(271, 271, {.push = radialPush(1000), .lasts = 100ms})},
         .devils = {{315, 240}},
         .variations = {.haunting = {.bats = 0, .ghost = true, .leftCat = true, .rightCat = true}}},

        // The blasts throw whatever they reach, so the chain reaction is left to chance.
        {.number = 10, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(335, 272).onFloor(), woodBox(377, 85).turned(49),
                          metalPeg(382, 108).turned(49).named("box3"), metalPeg(397, 95).turned(49).named("box4"),
                          pumpkinBox(408, 233).named("box5"), metalPeg(425, 171).named("box7"), metalPlate(142, 224),
                          shortMetalPlate(355, 97).turned(-40), metalPlate(376, 190),
                          metalPlate(408, 251).sized(20, 10), metalPlate(437, 192),
                          seasonalTnt(279, 272, {.radius = 80, .push = radialPush(1000), .lasts = 100ms,
                                                 .blastInFront = false}),
                          seasonalTnt(380, 272, {.radius = 80, .push = radialPush(1000), .lasts = 100ms,
                                                 .blastInFront = false}),
                          seasonalTnt(412, 152, {.triggerForce = 1, .radius = 50, .push = radialPush(500),
                                                 .lasts = 100ms, .blastInFront = false}),
                          movingPlate(205, 196, {.axis = Axis::X, .minBound = 185, .maxBound = 333, .speed = 7})
                              .flat().madeOf(gameConstants.broomBody)},
         .scoringBoxes = {2},
         .devils = {{356, 61, 49}}},

        // Here too the blasts throw whatever they reach.
        {.number = 13, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {eyeBall(291, 72).named("box1"), metalPlate(142, 224), shortMetalPlate(225, 264).flat(),
                          metalPlate(258, 96).flat(), slopeBlock(370, 215),
                          seasonalTnt(211, 72, {.triggerForce = 1.5F, .radius = 80, .push = radialPush(1000),
                                                .blastInFront = false}),
                          seasonalTnt(246, 240, {.radius = 80, .push = radialPush(1000), .blastInFront = false}),
                          movingPlate(118, 250, {.axis = Axis::Y, .minBound = 80, .maxBound = 190, .speed = 6})
                              .madeOf(gameConstants.broomBody)},
         .devils = {{209, 240}}},
    };
    return levels;
}

const std::vector<SeasonalRecord>& oldChristmasLevels() {
    // Boxes stack in steps of 32 from y 272 on the floor: 240, 208, 176. In level 3 the devil at
    // (241, 208) thus stands on the wooden box at (241, 240). The numbers in scoringBoxes fit
    // places in levelObjects counted from 1: there they pick out just the boxes without onFloor(),
    // from 2, the brick box at (433, 240), to 17, the one at (145, 240). A box put in ahead of
    // them would shift them all. In level 10 each flat plate lies across two floor boxes and
    // carries a devil, so moving a box can upset both.
    static const std::vector<SeasonalRecord> levels{
        // Only the skip count has moved since.
        {.number = 3, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {woodBox(433, 272).onFloor(), brickBox(433, 240), paperBox(336, 272).onFloor(),
                          paperBox(336, 240), paperBox(336, 208), brickBox(336, 176), brickBox(304, 272).onFloor(),
                          brickBox(273, 272).onFloor(), brickBox(272, 240), brickBox(272, 208),
                          brickBox(241, 272).onFloor(), woodBox(241, 240), paperBox(209, 272).onFloor(),
                          brickBox(209, 240), paperBox(177, 272).onFloor(), brickBox(145, 272).onFloor(),
                          brickBox(145, 240), hookChain(258, 54, {.linkBase = 60, .linkCount = 6}),
                          seasonalTnt(305, 239, {.triggerForce = 4, .triggerName = "ball", .push = radialPush(2000)})
                              .madeOf({})},
         .scoringBoxes = {2, 4, 5, 6, 9, 10, 12, 14, 17},
         .devils = {{241, 208}}},

        // The blast throws the boxes beside it, and leaves the far devil alone.
        {.number = 10, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {brickBox(145, 272).onFloor(), brickBox(209, 272).onFloor(), brickBox(304, 272).onFloor(),
                          brickBox(368, 272).onFloor(), shortMetalPlate(183, 247).flat(), metalPlate(344, 248).flat(),
                          rotatingBar(130, 172, {135, 160}),
                          seasonalTnt(256, 272, {.triggerForce = 3, .push = radialPush(800)})},
         .devils = {{199, 224}, {337, 224}}},
    };
    return levels;
}

// Its crate is heavier and pushes either way, and the level has no rules of its own yet.
const ClassicRecord& oldClassicLevel() {
    // The same count from 1 holds here: scoringBoxes takes 4 to 8, the paper and wooden boxes, and
    // passes over the three metal ones on the floor. The round ball, ninth in the list, is named
    // to match. One devil stands on the wooden box at (257, 206). The other is at x 369, midway
    // between the wooden plates at 361 and 377, so it depends on that pair.
    static const ClassicRecord level{
        .number = 97, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
        .levelObjects = {metalBox(337, 272).onFloor(), metalBox(369, 272).onFloor(), metalBox(401, 272).onFloor(),
                         paperBox(337, 240), paperBox(400, 240), paperBox(225, 174), woodBox(225, 206),
                         woodBox(257, 206), roundBall(203, 63).named("box9"), glassBlock(124, 147, 1),
                         glassBlock(124, 122, 1), glassBlock(124, 97, 1), metalPlate(124, 224),
                         shortMetalPlate(201, 256), shortMetalPlate(224, 87).flat(), shortMetalPlate(301, 122).flat(),
                         shortMetalPlate(241, 230).flat(), woodenPlate(361, 192), woodenPlate(377, 192),
                         tntBox(337, 207).madeOf({})},
        .scoringBoxes = {4, 5, 6, 7, 8},
        .devils = {{257, 174}, {369, 112}},
        .variations = twoDevilForm({.fullRectangles = true})};
    return level;
}
// clang-format on

} // namespace

void addSupersededScenes(SceneList& scenes) {
    // The old records are shown with the current looks, so a change to a look alters these levels
    // too.
    addSeason(scenes, halloweenLook(), oldHalloweenLevels(), oldSuffix);
    addSeason(scenes, christmasLook(), oldChristmasLevels(), oldSuffix);
    const ClassicRecord& classic = oldClassicLevel();
    // Added by hand because addSeason() makes only SeasonalLevel scenes, and a ClassicRecord needs
    // classicScene().
    scenes.emplace(levelSceneName(GameMode::Classic, classic.number).append(oldSuffix), classicScene(classic));
}

} // namespace quobble
