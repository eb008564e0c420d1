#include "levels/classic/episodes/episodes.h"
#include "levels/objects/all.h"

namespace quobble {

// clang-format off
std::vector<ClassicRecord> episode3() {
    return {
        // A loose plank stands in the way of a short tower.
        {.number = 41, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {metalBox(336, 273).onFloor(), metalBox(336, 241), metalPlate(392, 224),
                          woodenPlate(216, 224)},
         .scoringBoxes = {2},
         .devils = {{336, 207}}},

        // A row of boxes keeps him off the floor.
        {.number = 42, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {paperBox(369, 272).onFloor(), paperBox(401, 272).onFloor(), woodBox(273, 272).onFloor(),
                          woodBox(337, 272).onFloor(), woodBox(305, 272).onFloor(), woodBox(401, 240),
                          woodBox(273, 240), paperBox(305, 208).onFloor()},
         .scoringBoxes = {5, 6},
         .devils = {{305, 240}},
         .variations = {.watchdogRaisesBalls = false}},

        // The first moving plate.
        {.number = 43, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {metalBox(369, 272).onFloor(), metalBox(337, 272).onFloor(), metalBox(337, 240),
                          movingPlate(209, 157, {.minBound = 100, .maxBound = 220, .speed = 4})
                              .madeOf(gameConstants.broomBody)},
         .scoringBoxes = {3},
         .devils = {{337, 208}},
         .variations = {.watchdogRaisesBalls = false}},

        // A low perch between two walls.
        {.number = 44, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {metalPlate(412, 224), metalPlate(220, 224), shortMetalPlate(323, 248).flat(),
                          shortMetalPlate(251, 36).flat()},
         .devils = {{322, 224}}},

        // Two plates hang between the cannon and the tower.
        {.number = 45, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {metalBox(305, 272).onFloor().unnamed(), brickBox(305, 240).unnamed(), metalPlate(163, 159),
                          metalPlate(264, 96), metalPlate(449, 260).flat(), woodenPlate(193, 280).flat()},
         .scoringBoxes = {2},
         .devils = {{305, 208}}},

        // A ramp waits under the end of his shelf.
        {.number = 46, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {shortMetalPlate(422, 280).behindFloor(), metalBox(369, 272).onFloor().unnamed(),
                          metalPlate(245, 200).flat(), woodenPlate(306, 261).turned(72)},
         .devils = {{303, 176}}},

        // He shelters behind a table with a loaded plank on it.
        {.number = 47, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {metalBox(241, 160).unnamed(), shortMetalPlate(216, 239), metalPlate(220, 199).flat(),
                          metalPlate(312, 256).flat(), woodenPlate(268, 184).flat()},
         .devils = {{360, 232}},
         .variations = {.watchdogRaisesBalls = false}},

        // Planks cover the floor on both sides of his shelf.
        {.number = 48, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {metalPlate(251, 217).flat(), shortMetalPlate(450, 166), woodenPlate(161, 280).flat(),
                          woodenPlate(400, 280).flat()},
         .devils = {{255, 193}},
         .variations = {.watchdogRaisesBalls = false}},

        // He hides behind a column of metal.
        {.number = 49, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {woodBox(400, 273).onFloor(), metalBox(336, 273).onFloor(), metalBox(336, 239),
                          metalBox(336, 207), metalBox(336, 173)},
         .scoringBoxes = {3, 4, 5},
         .devils = {{400, 239}}},

        // A moving plate guards a low shelf with a rim.
        {.number = 50, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {metalPlate(259, 246).flat(), shortMetalPlate(331, 256), woodenPlate(224, 280).flat(),
                          woodenPlate(402, 258).turned(69),
                          movingPlate(160, 64, {.minBound = 67, .maxBound = 202, .speed = 4})
                              .madeOf(gameConstants.broomBody)},
         .devils = {{260, 222}},
         .variations = {.watchdogRaisesBalls = false}},

        // Over a wall, to the far end of a shelf.
        {.number = 51, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {metalPlate(168, 224), metalPlate(288, 216).flat(), metalPlate(396, 100)},
         .devils = {{336, 192}}},

        // A bridge with one leg of paper. Two of its boxes don't weigh what they seem to.
        {.number = 52, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = unnamedBoxes({brickBox(448, 272).onFloor(), brickBox(416, 272).onFloor(),
                                       brickBox(384, 272).onFloor(), brickBox(384, 240), paperBox(273, 272).onFloor(),
                                       paperBox(273, 240).madeOf(gameConstants.woodBoxBody),
                                       brickBox(305, 192).madeOf(gameConstants.woodBoxBody),
                                       woodenPlate(331, 216).flat()}),
         .scoringBoxes = {4, 6, 7},
         .devils = {{379, 192}}},

        // A low bridge, with bricks on either side of him.
        {.number = 53, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {metalBox(352, 272).onFloor(), metalBox(259, 272).onFloor(), brickBox(352, 224),
                          brickBox(259, 224), woodenPlate(305, 248).flat()},
         .scoringBoxes = {3, 4},
         .devils = {{305, 224}},
         .variations = {.watchdogRaisesBalls = false}},

        // He topples off his ledge by himself, and one ball has to catch him before he lands in the tub.
        {.number = 54, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 1,
         .levelObjects = {metalBox(192, 266).unnamed(), metalBox(320, 266).unnamed(), shortMetalPlate(184, 256),
                          shortMetalPlate(328, 256), shortMetalPlate(267, 72).flat(), metalPlate(256, 280).flat()},
         .devils = {{230, 54}},
         .variations = {.overlay = {{.instructionPicture = "inst-level54.png", .freezesPhysics = true,
                                     .ballBarAnswers = true}}}},

        // The only bare floor is beyond the far wall.
        {.number = 55, .starTargetScore = 1000, .bonusShotLimit = 3, .ballCount = 4,
         .levelObjects = {paperBox(265, 188).unnamed(), metalPlate(374, 224), metalPlate(230, 268),
                          shortMetalPlate(51, 280).flat(), metalPlate(302, 280).flat(), metalPlate(302, 212).flat(),
                          woodenPlate(157, 280).flat().fixed()},
         .scoringBoxes = {1},
         .devils = {{277, 156}}},

        // Two metal boxes on a shelf behind a wall.
        {.number = 56, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {metalBox(288, 215), metalBox(320, 215), metalPlate(192, 224), metalPlate(300, 240).flat()},
         .scoringBoxes = {1, 2},
         .devils = {{304, 183}}},

        // A plank is balanced right beside his head.
        {.number = 57, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {metalBox(282, 256), metalPlate(288, 280).flat(), shortMetalPlate(286, 232).flat(),
                          shortMetalPlate(198, 223), shortMetalPlate(158, 256), woodenPlate(202, 183).flat()},
         .scoringBoxes = {1},
         .devils = {{282, 208}},
         .variations = {.watchdogRaisesBalls = false}},

        // Wedged in the far corner.
        {.number = 58, .starTargetScore = 2000, .bonusShotLimit = 4, .ballCount = 6,
         .levelObjects = unnamedBoxes({woodBox(433, 272).onFloor(), woodBox(401, 272).onFloor(), woodBox(433, 240),
                                       paperBox(401, 240), woodBox(401, 208)}),
         .scoringBoxes = {3, 4, 5},
         .devils = {{433, 208}}},

        // A gangplank on a heavy base, and another plank to catch him.
        {.number = 59, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {metalBox(273, 272).onFloor(), brickBox(241, 272).onFloor(), metalBox(209, 272).onFloor(),
                          metalBox(209, 240), metalBox(241, 240), woodenPlate(211, 216).flat(),
                          woodenPlate(385, 280).flat()},
         .scoringBoxes = {4, 5},
         .devils = {{241, 192}},
         .variations = {.watchdogRaisesBalls = false}},

        // Pinned in a column of metal.
        {.number = 60, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {metalBox(304, 273).onFloor(), metalBox(304, 205), metalBox(304, 173), metalPlate(360, 225)},
         .scoringBoxes = {2, 3},
         .devils = {{304, 239}},
         .variations = {.stageUnlock = StageUnlock::StarGate, .laughDelay = std::nullopt}},
    };
}
// clang-format on

} // namespace quobble
