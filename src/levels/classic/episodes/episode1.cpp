#include "levels/classic/episodes/episodes.h"
#include "levels/objects/all.h"

namespace quobble {

// clang-format off
std::vector<ClassicRecord> episode1() {
    return {
        {.number = 1, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(305, 272).onFloor(), paperBox(305, 240), paperBox(305, 208),
                          paperBox(273, 272).onFloor(), paperBox(241, 272).onFloor(), paperBox(273, 208)},
         .scoringBoxes = {2, 3, 6},
         .devils = {{273, 240}},
         .variations = {.rightWallX = 473, .powerUpEvents = noPowerUpEvents, .watchdogRaisesBalls = false,
                        .watchdogLocksCannon = true, .timeLeavesOutPauses = true}},

        {.number = 4, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(443, 272).onFloor(), paperBox(411, 272).onFloor(), paperBox(379, 272).onFloor(),
                          paperBox(347, 272).onFloor(), paperBox(315, 272).onFloor(), paperBox(283, 272).onFloor(),
                          paperBox(315, 240)},
         .scoringBoxes = {7},
         .devils = {{315, 208}},
         .variations = {.rightWallX = 473,
                        .overlay = {{.instructionPicture = "inst-level4.png", .blinkPicture = "level4-wall-floor.png"}},
                        .watchdogRaisesBalls = false}},

        {.number = 6, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(304, 273).onFloor(), paperBox(336, 273).onFloor(), paperBox(368, 273).onFloor(),
                          paperBox(336, 239), paperBox(368, 239)},
         .scoringBoxes = {4, 5},
         .devils = {{304, 239}}},
    };
}
// clang-format on

} // namespace quobble
