#include "levels/classic/episodes/episodes.h"
#include "levels/objects/all.h"

namespace quobble {

// clang-format off
std::vector<ClassicRecord> episode1() {
    return {
        // A few paper boxes, one of them on the devil's head.
        {.number = 1, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(305, 272).onFloor(), paperBox(305, 240), paperBox(305, 208),
                          paperBox(273, 272).onFloor(), paperBox(241, 272).onFloor(), paperBox(273, 208)},
         .scoringBoxes = {2, 3, 6},
         .devils = {{273, 240}},
         .variations = {.rightWallX = 473, .powerUpEvents = noPowerUpEvents, .watchdogRaisesBalls = false,
                        .watchdogLocksCannon = true, .timeLeavesOutPauses = true}},

        // A paper column in front of him, and only two balls.
        {.number = 2, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {paperBox(240, 273).onFloor(), paperBox(240, 238), paperBox(240, 207), paperBox(270, 207),
                          paperBox(270, 271).onFloor(), paperBox(302, 271).onFloor(), paperBox(334, 271).onFloor(),
                          paperBox(334, 239)},
         .scoringBoxes = {2, 3, 4, 8},
         .devils = {{270, 239}},
         .variations = {.rightWallX = 473, .laughDelay = 1300ms, .completeShadowY = 300}},

        // The middle of a block of nine, with the first wood at its corners.
        {.number = 3, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {paperBox(305, 272).onFloor(), paperBox(305, 240), woodBox(305, 208),
                          paperBox(273, 272).onFloor(), paperBox(241, 272).onFloor(), paperBox(273, 208),
                          paperBox(241, 240), woodBox(241, 208)},
         .scoringBoxes = {2, 3, 6, 7, 8},
         .devils = {{273, 240}},
         .variations = {.rightWallX = 473, .watchdogRaisesBalls = false}},

        // Boxes cover the floor behind him, so he has to come off the wall.
        {.number = 4, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(443, 272).onFloor(), paperBox(411, 272).onFloor(), paperBox(379, 272).onFloor(),
                          paperBox(347, 272).onFloor(), paperBox(315, 272).onFloor(), paperBox(283, 272).onFloor(),
                          paperBox(315, 240)},
         .scoringBoxes = {7},
         .devils = {{315, 208}},
         .variations = {.rightWallX = 473,
                        .overlay = {{.instructionPicture = "inst-level4.png", .blinkPicture = "level4-wall-floor.png"}},
                        .watchdogRaisesBalls = false}},

        // A woodpile on a shelf shields his column, but there is room underneath.
        {.number = 5, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {woodBox(336, 272).onFloor(), paperBox(336, 240), woodBox(336, 208),
                          paperBox(272, 191), woodBox(240, 191), woodBox(209, 191), woodBox(177, 191),
                          woodBox(177, 159), woodBox(209, 159), woodBox(241, 159), woodBox(272, 159),
                          woodBox(272, 127), woodBox(241, 127), woodBox(209, 127),
                          metalPlate(224, 215).flat()},
         .scoringBoxes = {2, 3, 5, 6, 8, 9},
         .devils = {{336, 176}},
         .variations = {.rightWallX = 473, .watchdogRaisesBalls = false}},

        // In the open, with two paper boxes at his back.
        {.number = 6, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(304, 273).onFloor(), paperBox(336, 273).onFloor(), paperBox(368, 273).onFloor(),
                          paperBox(336, 239), paperBox(368, 239)},
         .scoringBoxes = {4, 5},
         .devils = {{304, 239}}},

        // Set into the face of a paper wall.
        {.number = 7, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {paperBox(272, 273).onFloor(), paperBox(272, 207),
                          paperBox(304, 271).onFloor(), paperBox(304, 239), paperBox(304, 207),
                          paperBox(336, 271).onFloor(), paperBox(336, 239), paperBox(336, 207),
                          paperBox(368, 239), paperBox(368, 271).onFloor()},
         .scoringBoxes = {2, 4, 5, 7, 8, 9},
         .devils = {{272, 239}}},

        // The middle of a long row, with a wood box at his back.
        {.number = 8, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = unnamedBoxes({woodBox(242, 272).onFloor(), paperBox(274, 272).onFloor(),
                                       woodBox(304, 272).onFloor(), woodBox(336, 272).onFloor(),
                                       woodBox(367, 272).onFloor(), woodBox(337, 240)}),
         .scoringBoxes = {6},
         .devils = {{305, 240}}},

        // Wood on either side of him, and paper underfoot.
        {.number = 9, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = unnamedBoxes({paperBox(305, 272).onFloor(), paperBox(337, 272).onFloor(),
                                       paperBox(369, 272).onFloor(), woodBox(305, 240), woodBox(369, 240)}),
         .scoringBoxes = {4, 5},
         .devils = {{337, 240}}},

        // Paper steps that lead down to the right wall.
        {.number = 10, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(273, 272).onFloor(), paperBox(305, 272).onFloor(), paperBox(337, 272).onFloor(),
                          paperBox(369, 272).onFloor(), paperBox(401, 272).onFloor(), paperBox(433, 272).onFloor(),
                          paperBox(273, 240), paperBox(305, 240), paperBox(337, 240), paperBox(369, 240),
                          paperBox(305, 208)},
         .scoringBoxes = {7, 8, 9, 10, 11},
         .devils = {{337, 208}}},

        // Three columns; he carries the top of the middle one.
        {.number = 11, .starTargetScore = 3000, .bonusShotLimit = 1, .ballCount = 4,
         .levelObjects = {woodBox(240, 272).onFloor(), woodBox(240, 240), paperBox(240, 208),
                          woodBox(304, 272).onFloor(), woodBox(304, 208), woodBox(304, 176),
                          paperBox(368, 272).onFloor(), paperBox(368, 240), woodBox(368, 208)},
         .scoringBoxes = {2, 3, 5, 6, 8, 9},
         .devils = {{304, 240}},
         .variations = {.watchdogRaisesBalls = false}},

        // In the far corner, with nowhere to fall but forwards.
        {.number = 12, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(400, 272).onFloor(), paperBox(432, 272).onFloor()},
         .devils = {{432, 240}}},

        // Between two paper towers.
        {.number = 13, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(368, 272).onFloor(), paperBox(368, 240), paperBox(368, 208), paperBox(368, 176),
                          paperBox(240, 272).onFloor(), paperBox(240, 240), paperBox(240, 208), paperBox(240, 176),
                          paperBox(304, 272).onFloor()},
         .scoringBoxes = {2, 3, 4, 6, 7, 8},
         .devils = {{304, 240}},
         .variations = {.watchdogRaisesBalls = false}},

        // Stepping stones, with gaps that he only just fits.
        {.number = 14, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(145, 272).onFloor(), paperBox(208, 272).onFloor(), paperBox(273, 272).onFloor(),
                          paperBox(336, 272).onFloor(), paperBox(400, 272).onFloor(), paperBox(443, 272).onFloor(),
                          paperBox(273, 240)},
         .scoringBoxes = {7},
         .devils = {{273, 208}},
         .variations = {.watchdogRaisesBalls = false}},

        // A wooden tower at one end of a row, and the devil at the other.
        {.number = 15, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {woodBox(336, 272).onFloor(), woodBox(304, 272).onFloor(), woodBox(272, 272).onFloor(),
                          woodBox(240, 272).onFloor(), woodBox(208, 272).onFloor(),
                          woodBox(208, 240), woodBox(208, 208), woodBox(208, 176)},
         .scoringBoxes = {6, 7, 8},
         .devils = {{336, 240}}},

        // A metal wall that every shot has to clear.
        {.number = 16, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {woodBox(304, 273).onFloor(), woodBox(336, 273).onFloor(), woodBox(368, 273).onFloor(),
                          woodBox(304, 239), woodBox(336, 239), woodBox(368, 239), woodBox(368, 205),
                          metalPlate(192, 224)},
         .scoringBoxes = {4, 5, 6, 7},
         .devils = {{336, 205}}},

        // Three short wooden posts, too close together for him to drop between.
        {.number = 17, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {woodBox(288, 273).onFloor(), woodBox(288, 239), woodBox(336, 273).onFloor(),
                          woodBox(384, 273).onFloor(), woodBox(384, 239)},
         .scoringBoxes = {2, 5},
         .devils = {{336, 239}}},

        // The first bricks: an armchair of them.
        {.number = 18, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {brickBox(240, 272).onFloor(), brickBox(272, 272).onFloor(), brickBox(304, 272).onFloor(),
                          brickBox(304, 240), brickBox(304, 208)},
         .scoringBoxes = {4, 5},
         .devils = {{272, 240}}},

        // A ledge in front, a wall behind and a plate underneath.
        {.number = 19, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {brickBox(337, 256).unnamed(), metalPlate(418, 212), metalPlate(321, 280).flat(),
                          metalPlate(210, 216).flat()},
         .scoringBoxes = {1},
         .devils = {{337, 224}}},

        // Behind wood and under bricks: a job for a power-up.
        {.number = 20, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {woodBox(401, 272).onFloor(), brickBox(369, 272).onFloor(), brickBox(337, 272).onFloor(),
                          brickBox(305, 272).onFloor(), woodBox(305, 240), woodBox(337, 240), brickBox(369, 208)},
         .scoringBoxes = {5, 6, 7},
         .devils = {{369, 240}},
         .variations = {.overlay = {{.instructionPicture = "inst-level20.png", .ballBarAnswers = true}},
                        .stageUnlock = StageUnlock::Always}},
    };
}
// clang-format on

} // namespace quobble
