/*
 * Describes the twenty Christmas levels as data and hands out one shared table of them. Each
 * record joins the goals and the number of balls with the objects, the devils and any variations.
 * The objects come from factory functions, and chained calls then adjust a single one, for
 * instance its material, name or picture. Nothing is placed here: an object carries the function
 * that will build it in a playfield. Records refer to their own objects and devils by number, so
 * the order within a list matters as much as its contents.
 */
#include "levels/objects/all.h"
#include "levels/seasonal/seasonal_levels.h"

namespace quobble {

// clang-format off
const std::vector<SeasonalRecord>& christmasLevels() {
    // Built on the first call and kept from then on. The numbers in `scoringBoxes` count from 1
    // through `levelObjects`, plates and chains included: in level 1, 5 is the paper box at 432,
    // 272. Insert an object before it and the number must become 6. Likewise `devilNumber(2)` in
    // level 10 means the second entry of `devils`, the one at 337, 224, whom the blast pushes by
    // 80, 30, to the right and down. In level 3 the crate's push has a base of 2000, so a body 20
    // to the side gets 2000 + 12 - 20 = 1992.
    static const std::vector<SeasonalRecord> levels{
        // Time the shot past the broom.
        {.number = 1, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {woodBox(240, 272).onFloor(), woodBox(208, 208), paperBox(240, 240),
                          paperBox(304, 272).onFloor(), paperBox(432, 272).onFloor(), shortMetalPlate(200, 256),
                          shortMetalPlate(280, 159),
                          movingPlate(158, 115, {.axis = Axis::Y, .minBound = 80, .maxBound = 200, .speed = 7})
                              .madeOf(gameConstants.broomBody)},
         .scoringBoxes = {5},
         .devils = {{240, 208}}},

        // The bar can sweep the devil off his shelf.
        {.number = 2, .starTargetScore = 3000, .bonusShotLimit = 1, .ballCount = 4,
         .levelObjects = {metalBox(171, 240), metalBox(171, 208), metalPlate(202, 40).flat(), shortMetalPlate(296, 105),
                          shortMetalPlate(290, 264).flat(), shortMetalPlate(164, 264).flat(),
                          rotatingBar(242, 186, {247, 174})},
         .scoringBoxes = {1, 2},
         .devils = {{282, 241}}},

        // A crate deep among the stacks, which the least touch of a ball sets off.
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
         .devils = {{241, 208}},
         .variations = {.skipCountY = 10}},

        // A broom sweeps just over the devil's head.
        {.number = 4, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {brickBox(337, 256), brickBox(305, 256), brickBox(273, 256), woodBox(209, 272).onFloor(),
                          woodBox(177, 272).onFloor(), woodBox(145, 272).onFloor(), metalBox(209, 240),
                          metalBox(177, 240), metalBox(209, 208), woodBox(369, 159), metalPlate(456, 180),
                          metalPlate(327, 280).flat(), shortMetalPlate(352, 183).flat(),
                          movingPlate(355, 131, {.axis = Axis::X, .minBound = 185, .maxBound = 333, .speed = 7})
                              .flat().madeOf(gameConstants.broomBody)},
         .scoringBoxes = {5, 6, 7, 8, 9, 10},
         .devils = {{337, 159}}},

        // Under a low ceiling, with a shelf and a plank to break his fall.
        {.number = 5, .starTargetScore = 1000, .bonusShotLimit = 3, .ballCount = 4,
         .levelObjects = {paperBox(283, 144), paperBox(315, 144), metalPlate(201, 224), metalPlate(273, 168).flat(),
                          metalPlate(246, 40).flat(), shortMetalPlate(224, 103).flat(), shortMetalPlate(392, 159),
                          woodenPlate(343, 120).flat()},
         .scoringBoxes = {1, 2},
         .devils = {{240, 79}}},

        // Two shelves with a bar between them. The upper box is heavier than it looks.
        {.number = 6, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {woodBox(241, 272).onFloor(), woodBox(273, 272).onFloor(),
                          woodBox(240, 159).drawnAs("paper-box.png"), paperBox(336, 240),
                          shortMetalPlate(256, 183).flat(), shortMetalPlate(352, 264).flat(), woodenPlate(201, 224),
                          rotatingBar(306, 105, {299, 93}).named("rotatingobj")},
         .scoringBoxes = {3, 4},
         .devils = {{272, 159}, {368, 240}}},

        // The box on the devil's head is lighter than it looks.
        {.number = 7, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {paperBox(144, 272).onFloor(), woodBox(241, 272).onFloor(), woodBox(273, 272).onFloor(),
                          metalBox(304, 272).onFloor(), paperBox(336, 272).onFloor(), woodBox(336, 240).named("box5"),
                          woodBox(273, 240), woodBox(273, 176).drawnAs("metal-box.png"), metalPlate(408, 144),
                          shortMetalPlate(384, 280).flat(), shortMetalPlate(352, 168).flat()},
         .scoringBoxes = {5, 6},
         .devils = {{273, 208}}},

        // Paper everywhere, and hardly any bare floor.
        {.number = 8, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {paperBox(113, 272).onFloor(), paperBox(145, 272).onFloor(), paperBox(145, 240),
                          paperBox(145, 208), woodBox(177, 272).onFloor(), metalBox(177, 240), paperBox(240, 195),
                          paperBox(240, 163), paperBox(272, 195), paperBox(272, 163), paperBox(272, 131),
                          paperBox(337, 240), metalBox(442, 272).onFloor(), metalPlate(216, 224), metalPlate(376, 128),
                          shortMetalPlate(256, 219).flat(), shortMetalPlate(320, 264).flat(),
                          woodenPlate(288, 280).flat()},
         .scoringBoxes = {3, 4, 6, 7, 8, 9, 10, 11, 12},
         .devils = {{272, 112}}},

        // A heavy plank backs up the devil's column.
        {.number = 9, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {woodBox(337, 272).onFloor(), paperBox(337, 240), paperBox(337, 208),
                          woodBox(401, 272).onFloor(), brickBox(401, 240), metalPlate(408, 144),
                          shortMetalPlate(256, 247).flat(), woodenPlate(361, 224)},
         .scoringBoxes = {5},
         .devils = {{337, 176}}},

        // Two devils on bridges, and a crate between them that nudges the far one.
        {.number = 10, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {brickBox(145, 272).onFloor(), brickBox(209, 272).onFloor(), brickBox(304, 272).onFloor(),
                          brickBox(368, 272).onFloor(), shortMetalPlate(183, 247).flat(), metalPlate(344, 248).flat(),
                          rotatingBar(130, 172, {135, 160}),
                          seasonalTnt(256, 272, {.triggerForce = 3, .push = scriptedPush(devilNumber(2), {80, 30})})
                              .aboveDevils()},
         .devils = {{199, 224}, {337, 224}},
         .variations = {.skipCountY = 10}},

        // A lean-to against the far wall, with the devil on its roof.
        {.number = 11, .starTargetScore = 1000, .bonusShotLimit = 3, .ballCount = 4,
         .levelObjects = {brickBox(352, 272).onFloor(), brickBox(384, 272).onFloor(), brickBox(416, 272).onFloor(),
                          brickBox(448, 272).onFloor(), metalBox(448, 240), paperBox(448, 208), woodBox(448, 176),
                          paperBox(448, 144), metalPlate(272, 280).flat(), woodenPlate(344, 192),
                          woodenPlate(400, 120).flat()},
         .scoringBoxes = {5, 6},
         .devils = {{448, 96}}},

        // One devil below the shelf of boxes and one beyond it.
        {.number = 12, .starTargetScore = 1000, .bonusShotLimit = 3, .ballCount = 4,
         .levelObjects = {paperBox(305, 159), paperBox(273, 159), woodBox(241, 159), metalPlate(257, 183).flat(),
                          shortMetalPlate(385, 215).flat(), woodenPlate(320, 280).flat(),
                          movingPlate(144, 165, {.axis = Axis::Y, .minBound = 80, .maxBound = 240, .speed = 7})},
         .scoringBoxes = {1, 2, 3},
         .devils = {{368, 256}, {401, 192}}},

        // Thread the gap between three short plates.
        {.number = 13, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {brickBox(299, 272).onFloor(), brickBox(331, 272).onFloor(), woodBox(331, 240),
                          woodBox(299, 240), paperBox(331, 207), paperBox(299, 207), metalPlate(425, 224),
                          shortMetalPlate(224, 215).flat(), shortMetalPlate(315, 168).flat(), shortMetalPlate(169, 256),
                          shortMetalPlate(198, 113)},
         .scoringBoxes = {3, 4, 5, 6},
         .devils = {{299, 144}}},

        // A bench on paper legs, behind a broom.
        {.number = 14, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {metalBox(144, 272).onFloor(), metalBox(209, 272).onFloor(), paperBox(304, 272).onFloor(),
                          paperBox(400, 272).onFloor(), paperBox(400, 224), paperBox(337, 224), metalPlate(408, 134),
                          woodenPlate(352, 248).flat(),
                          movingPlate(257, 136, {.axis = Axis::Y, .minBound = 80, .maxBound = 200, .speed = 7})
                              .madeOf(gameConstants.broomBody)},
         .scoringBoxes = {5, 6},
         .devils = {{337, 192}}},

        // No boxes: only a broom, a chain and a bar in the way.
        {.number = 15, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {shortMetalPlate(390, 170).flat(), shortMetalPlate(209, 235).flat(),
                          rotatingBar(280, 114, {285, 102}),
                          movingPlate(169, 87, {.axis = Axis::Y, .minBound = 80, .maxBound = 240, .speed = 7})
                              .madeOf(gameConstants.broomBody),
                          hookChain(199, 14, {.linkBase = 20, .linkCount = 6})},
         .devils = {{399, 146}}},

        // A paper column with a broom close behind it, and a table piled high.
        {.number = 16, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {paperBox(113, 272).onFloor(), paperBox(209, 272).onFloor(), paperBox(272, 272).onFloor(),
                          paperBox(272, 240), paperBox(272, 208), paperBox(272, 176), woodBox(272, 144),
                          paperBox(234, 144), brickBox(336, 256), woodBox(336, 224), brickBox(336, 192),
                          brickBox(336, 160), paperBox(368, 112), paperBox(400, 112), paperBox(432, 112),
                          paperBox(400, 80), paperBox(368, 80), metalPlate(233, 224), woodenPlate(384, 280).flat(),
                          woodenPlate(400, 136).flat(), woodenPlate(393, 208), woodenPlate(409, 208),
                          movingPlate(307, 97, {.axis = Axis::Y, .minBound = 80, .maxBound = 200, .speed = 7})
                              .madeOf(gameConstants.broomBody),
                          hookChain(130, 17, {.linkBase = 20, .linkCount = 6})},
         .scoringBoxes = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         .devils = {{272, 112}}},

        // Over the plate, under the chain and past the broom to a pyramid.
        {.number = 17, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {metalBox(384, 272).onFloor(), metalBox(416, 272).onFloor(), metalBox(448, 272).onFloor(),
                          brickBox(432, 240), brickBox(400, 240), woodBox(416, 208), woodBox(416, 176),
                          metalPlate(158, 224),
                          movingPlate(321, 119, {.axis = Axis::Y, .minBound = 80, .maxBound = 240, .speed = 7})
                              .madeOf(gameConstants.broomBody),
                          hookChain(199, 14, {.linkBase = 20, .linkCount = 6})},
         .scoringBoxes = {4, 5, 6, 7},
         .devils = {{416, 144}}},

        // The devil is walled in on the third storey.
        {.number = 18, .starTargetScore = 2000, .bonusShotLimit = 4, .ballCount = 6,
         .levelObjects = {brickBox(272, 272).onFloor(), brickBox(240, 271).onFloor(), brickBox(208, 272).onFloor(),
                          brickBox(176, 272).onFloor(), woodBox(273, 240), woodBox(241, 240),
                          woodBox(209, 240).onFloor(), woodBox(209, 208), paperBox(273, 208), paperBox(273, 176),
                          paperBox(241, 176), paperBox(209, 176), metalBox(368, 272).named("box14"),
                          metalPlate(393, 224), woodenPlate(348, 151).flat()},
         .scoringBoxes = {5, 6, 7, 8, 9, 10, 11, 12},
         .devils = {{241, 208}}},

        // A plate shields the devil in front, and metal boxes catch him behind.
        {.number = 19, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {woodBox(272, 272).onFloor(), woodBox(272, 240), metalBox(304, 272).onFloor(),
                          metalBox(304, 240), paperBox(336, 272).onFloor(), metalPlate(408, 127),
                          shortMetalPlate(384, 199).flat(), shortMetalPlate(193, 215).flat()},
         .scoringBoxes = {5},
         .devils = {{272, 208}}},

        // Two devils, one above the other, with a bar behind them.
        {.number = 20, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {brickBox(273, 272).onFloor(), brickBox(241, 272).onFloor(), woodBox(208, 223),
                          woodBox(176, 223), paperBox(209, 191), paperBox(177, 191), metalPlate(344, 208),
                          shortMetalPlate(193, 247).flat(), shortMetalPlate(193, 104).flat(),
                          woodenPlate(400, 280).flat(), rotatingBar(262, 121, {267, 109})},
         .scoringBoxes = {3, 4, 5, 6},
         .devils = {{209, 80}, {208, 159}}},
    };
    // Returned by reference, without a copy. The table lives until the program ends and is never
    // changed, so a reference to one of its records stays good between calls. Whatever changes
    // during play has to be kept in what the placing functions build, because replays of a level
    // read the same record.
    return levels;
}
// clang-format on

} // namespace quobble
