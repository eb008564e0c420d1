#include "levels/classic/episodes/episodes.h"
#include "levels/objects/all.h"

namespace quobble {

// clang-format off
std::vector<ClassicRecord> episode2() {
    return {
        // On a shelf between two paper boxes, with a wall beyond the drop.
        {.number = 21, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(240, 210), paperBox(304, 210), metalPlate(384, 224), metalPlate(256, 232).flat()},
         .scoringBoxes = {1, 2},
         .devils = {{272, 210}}},

        // A pyramid of all four kinds, lightest on top.
        {.number = 22, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {metalBox(304, 273).onFloor(), metalBox(336, 273).onFloor(), metalBox(368, 273).onFloor(),
                          metalBox(400, 273).onFloor(), metalBox(432, 272).onFloor(),
                          brickBox(320, 239), brickBox(352, 239), brickBox(382, 239), brickBox(414, 239),
                          woodBox(336, 205), woodBox(368, 205), woodBox(400, 205),
                          paperBox(352, 171), paperBox(382, 171),
                          metalPlate(224, 104).flat()},
         .scoringBoxes = {6, 7, 8, 9, 10, 11, 12, 13, 14},
         .devils = {{368, 137}}},

        // Close behind a wall, under a ceiling to bounce a shot off.
        {.number = 23, .starTargetScore = 3000, .bonusShotLimit = 1, .ballCount = 4,
         .levelObjects = {paperBox(240, 273).onFloor(), paperBox(272, 273).onFloor(), paperBox(304, 273).onFloor(),
                          paperBox(336, 273).onFloor(), paperBox(368, 273).onFloor(), paperBox(400, 273).onFloor(),
                          metalPlate(176, 224), metalPlate(214, 40).flat()},
         .devils = {{240, 239}},
         .variations = {.completeShadowDelay = 1500ms}},

        // Walled in on all four sides.
        {.number = 24, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {paperBox(337, 272).onFloor(), paperBox(305, 272).onFloor(), paperBox(273, 272).onFloor(),
                          paperBox(241, 272).onFloor(),
                          woodBox(337, 240), paperBox(273, 240), paperBox(241, 240),
                          paperBox(241, 208), paperBox(273, 208), woodBox(305, 208), brickBox(337, 208)},
         .scoringBoxes = {5, 6, 7, 8, 9, 10, 11},
         .devils = {{305, 240}},
         .variations = {.watchdogRaisesBalls = false}},

        // Between two bricks, behind a low wall.
        {.number = 25, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {woodBox(369, 272).onFloor(), woodBox(337, 272).onFloor(), woodBox(305, 272).onFloor(),
                          brickBox(369, 240), brickBox(305, 240), shortMetalPlate(217, 256)},
         .scoringBoxes = {4, 5},
         .devils = {{337, 240}},
         .variations = {.watchdogRaisesBalls = false}},

        // A wooden hat, and a brick to stop him sliding off the end.
        {.number = 26, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = unnamedBoxes({woodBox(401, 272).onFloor(), brickBox(369, 272).onFloor(),
                                       brickBox(337, 272).onFloor(), brickBox(289, 272).onFloor(),
                                       brickBox(401, 240), woodBox(337, 209)}),
         .scoringBoxes = {5, 6},
         .devils = {{337, 240}}},

        // Nothing but plates: a bank shot off the ceiling or the far wall.
        {.number = 27, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {metalPlate(168, 224), metalPlate(288, 216).flat(), metalPlate(456, 124),
                          metalPlate(320, 40).flat()},
         .devils = {{288, 192}}},

        // One box, one wall.
        {.number = 28, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {paperBox(272, 273).onFloor(), metalPlate(192, 224)},
         .devils = {{272, 239}}},

        // Two loose planks leave little bare floor.
        {.number = 29, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {brickBox(224, 258), brickBox(224, 226), metalPlate(364, 154).flat(),
                          woodenPlate(230, 278).flat(), woodenPlate(394, 278).flat()},
         .scoringBoxes = {1, 2},
         .devils = {{224, 194}}},

        // At the near end of a full shelf.
        {.number = 30, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {paperBox(240, 210), paperBox(272, 210), paperBox(304, 210), paperBox(336, 210),
                          paperBox(368, 210), paperBox(400, 210), paperBox(432, 210),
                          metalPlate(256, 232).flat(), metalPlate(384, 232).flat()},
         .scoringBoxes = {1, 2, 3, 4, 5, 6, 7},
         .devils = {{208, 210}}},

        // Behind a tower of metal boxes.
        {.number = 31, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {woodBox(288, 273).onFloor(), metalBox(288, 239),
                          metalBox(192, 273).onFloor(), metalBox(192, 239), metalBox(192, 207), metalBox(192, 173)},
         .scoringBoxes = {2, 4, 5, 6},
         .devils = {{288, 207}},
         .variations = {.floorRestSpeed = 10}},

        // On a diving board, over a tank that he mustn't land in.
        {.number = 32, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {metalPlate(389, 224), metalPlate(246, 224), shortMetalPlate(205, 149).flat(),
                          metalPlate(318, 280).flat()},
         .devils = {{208, 125}}},

        // All paper, but for the metal box that holds the row in place.
        {.number = 33, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {paperBox(208, 273).onFloor(), paperBox(240, 273).onFloor(), paperBox(272, 273).onFloor(),
                          paperBox(304, 273).onFloor(), paperBox(208, 239), paperBox(272, 239), metalBox(304, 239)},
         .scoringBoxes = {5, 6, 7},
         .devils = {{240, 239}}},

        // A metal bodyguard on a row of paper.
        {.number = 34, .starTargetScore = 4000, .bonusShotLimit = 1, .ballCount = 5,
         .levelObjects = {paperBox(240, 273).onFloor(), paperBox(272, 273).onFloor(), paperBox(304, 273).onFloor(),
                          paperBox(336, 273).onFloor(), paperBox(368, 273).onFloor(), paperBox(400, 273).onFloor(),
                          metalBox(336, 239)},
         .scoringBoxes = {7},
         .devils = {{368, 239}},
         .variations = {.playsFailSound = true}},

        // In the top row of a heavy block.
        {.number = 35, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {metalBox(368, 272).onFloor(), woodBox(336, 272).onFloor(), metalBox(305, 272).onFloor(),
                          metalBox(273, 272).onFloor(),
                          brickBox(273, 240), brickBox(304, 240), metalBox(336, 240), brickBox(368, 240),
                          brickBox(368, 208), woodBox(304, 208), woodBox(273, 208)},
         .scoringBoxes = {5, 6, 7, 8, 9, 10, 11},
         .devils = {{336, 208}},
         .variations = {.watchdogRaisesBalls = false}},

        // Wedged in wood, a long push from the end of the row.
        {.number = 36, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = unnamedBoxes({woodBox(401, 272).onFloor(), woodBox(369, 272).onFloor(),
                                       woodBox(337, 272).onFloor(), woodBox(305, 272).onFloor(),
                                       woodBox(305, 240), woodBox(369, 240)}),
         .scoringBoxes = {5, 6},
         .devils = {{337, 240}}},

        // On a metal column in a well, with a plate in the line of fire.
        {.number = 37, .starTargetScore = 3000, .bonusShotLimit = 1, .ballCount = 4,
         .levelObjects = {metalBox(304, 272).onFloor(), metalBox(304, 240), metalBox(304, 208), metalBox(304, 176),
                          metalPlate(334, 224), metalPlate(270, 224), shortMetalPlate(204, 159)},
         .scoringBoxes = {2, 4},
         .devils = {{304, 144}},
         .variations = {.watchdogRaisesBalls = false}},

        // A heavy stack on a ledge, with a wall to catch him.
        {.number = 38, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = unnamedBoxes({brickBox(337, 255), brickBox(305, 255), metalBox(273, 255), metalBox(337, 223),
                                       metalPlate(393, 224), metalPlate(321, 279).flat()}),
         .devils = {{327, 192}}},

        // High on one shelf, with another below.
        {.number = 39, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {metalPlate(300, 81).flat(), metalPlate(365, 216).flat()},
         .devils = {{312, 58}}},

        // Hidden by a metal column, under a plate that turns a lob back at him.
        {.number = 40, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {brickBox(336, 272).onFloor(), metalBox(273, 272).onFloor(), metalBox(273, 240),
                          metalBox(273, 208), metalPlate(367, 152)},
         .scoringBoxes = {3, 4},
         .devils = {{336, 240}},
         .variations = {.watchdogRaisesBalls = false, .stageUnlock = StageUnlock::Always}},
    };
}
// clang-format on

} // namespace quobble
