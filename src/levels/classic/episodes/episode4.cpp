#include "levels/classic/episodes/episodes.h"
#include "levels/objects/all.h"

namespace quobble {

// clang-format off
std::vector<ClassicRecord> episode4() {
    return {
        // A shelf behind a tall post with a box on top.
        {.number = 61, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {metalBox(337, 272).onFloor(), metalBox(230, 128), metalPlate(201, 224),
                          metalPlate(284, 216).flat(), shortMetalPlate(387, 280).flat(),
                          shortMetalPlate(206, 152).flat()},
         .scoringBoxes = {2},
         .devils = {{297, 193}},
         .variations = {.watchdogRaisesBalls = false}},

        // Between two wood boxes, behind a wall.
        {.number = 62, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {woodBox(304, 273).onFloor(), woodBox(304, 205), metalPlate(192, 224),
                          metalPlate(399, 160).flat()},
         .scoringBoxes = {2},
         .devils = {{304, 239}}},

        // The bridge only seems to rest on its boxes.
        {.number = 63, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {brickBox(314, 272).onFloor().unnamed(), metalBox(240, 272).onFloor().unnamed(),
                          shortMetalPlate(140, 194), shortMetalPlate(278, 248).flat(),
                          woodenPlate(401, 280).flat().fixed()},
         .devils = {{276, 224}}},

        // The first chain hangs behind a tall tower.
        {.number = 64, .starTargetScore = 3000, .bonusShotLimit = 1, .ballCount = 4,
         .levelObjects = unnamedBoxes({metalBox(432, 272).onFloor(), metalBox(400, 272).onFloor(),
                                       brickBox(369, 272).onFloor(), metalBox(337, 272).onFloor(), metalBox(368, 240),
                                       metalBox(368, 208), metalBox(368, 176),
                                       hookChain(410, 54, {.linkBase = 60, .linkCount = 6})}),
         .scoringBoxes = {5, 6, 7},
         .devils = {{368, 144}}},

        // Walled in by metal on three sides.
        {.number = 65, .starTargetScore = 1000, .bonusShotLimit = 5, .ballCount = 6,
         .levelObjects = {metalBox(240, 273).onFloor(), metalBox(272, 273).onFloor(), metalBox(304, 273).onFloor(),
                          metalBox(240, 239), metalBox(304, 239)},
         .scoringBoxes = {4, 5},
         .devils = {{272, 239}}},

        // The gap under the near plate is just too low for a ball.
        {.number = 66, .starTargetScore = 1000, .bonusShotLimit = 3, .ballCount = 4,
         .levelObjects = {brickBox(304, 272).onFloor(), metalPlate(225, 202), metalPlate(368, 144)},
         .scoringBoxes = {1},
         .devils = {{304, 240}}},

        // A plank, held down by a box, juts out over his pit.
        {.number = 67, .starTargetScore = 3000, .bonusShotLimit = 1, .ballCount = 4,
         .levelObjects = unnamedBoxes({metalBox(328, 272).onFloor(), metalBox(296, 272).onFloor(), woodBox(296, 240),
                                       brickBox(199, 71).madeOf(gameConstants.woodBoxBody), metalPlate(162, 111).flat(),
                                       metalPlate(189, 224), metalPlate(392, 224), woodenPlate(227, 95).flat()}),
         .scoringBoxes = {3, 4},
         .devils = {{336, 240}},
         .variations = {.watchdogRaisesBalls = false}},

        // Under a chain, to a shelf that he shares with two paper boxes.
        {.number = 68, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {paperBox(313, 208), paperBox(250, 208), metalPlate(429, 123), metalPlate(300, 232).flat(),
                          metalPlate(300, 40).flat(), woodenPlate(398, 280).flat(),
                          hookChain(154, 20, {.linkBase = 26, .linkCount = 7})},
         .scoringBoxes = {1, 2},
         .devils = {{281, 208}},
         .variations = {.watchdogRaisesBalls = false}},

        // He has his back to a metal box.
        {.number = 69, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {brickBox(369, 272).onFloor(), metalBox(337, 272).onFloor(), metalBox(305, 272).onFloor(),
                          metalBox(337, 240)},
         .scoringBoxes = {4},
         .devils = {{305, 240}},
         .variations = {.watchdogRaisesBalls = false}},

        // A high slot, with a chain before it and a moving plate behind.
        {.number = 70, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {metalPlate(225, 117).flat(), metalPlate(224, 65).flat(),
                          hookChain(124, 20, {.linkBase = 28, .linkCount = 8, .hiddenLinks = 2}),
                          movingPlate(360, 64, {.minBound = 67, .maxBound = 220, .speed = 4})
                              .madeOf(gameConstants.broomBody)},
         .devils = {{267, 93}}},

        // Seven boxes back him up on a long shelf.
        {.number = 71, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {paperBox(227, 210), paperBox(259, 210), paperBox(291, 210), paperBox(323, 210),
                          paperBox(355, 210), paperBox(387, 210), paperBox(419, 210), metalPlate(256, 232).flat(),
                          metalPlate(384, 232).flat()},
         .scoringBoxes = {1, 2, 3, 4, 5, 6, 7},
         .devils = {{195, 210}},
         .variations = {.powerUpEvents = {.bouncyBall = false}}},

        // A chain screens his shelf, and a plate lies ready to catch him.
        {.number = 72, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {metalPlate(360, 138), metalPlate(268, 280).flat(), metalPlate(240, 152).flat(),
                          hookChain(165, 20, {.linkBase = 26, .linkCount = 7})},
         .devils = {{284, 128}}},

        // A slot above a ramp.
        {.number = 73, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {metalBox(401, 272).onFloor().unnamed(), metalPlate(257, 215).flat(),
                          metalPlate(262, 161).flat(), woodenPlate(224, 280).flat(), woodenPlate(362, 256).turned(67)},
         .devils = {{273, 191}}},

        // He stands at the far mouth of a high slot, facing a chain.
        {.number = 74, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {metalPlate(280, 255).behindFloor(), metalPlate(233, 51).flat().behindFloor(),
                          metalPlate(233, 109).flat().behindFloor(), woodenPlate(352, 280).flat().behindFloor(),
                          hookChain(343, 20, {.linkBase = 26, .linkCount = 8, .hiddenLinks = 2})},
         .devils = {{294, 85}}},

        // A seesaw under a low roof, behind a moving plate.
        {.number = 75, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {brickBox(318, 272).onFloor(), shortMetalPlate(417, 200), metalPlate(316, 195).flat(),
                          woodenPlate(316, 248).flat(),
                          movingPlate(160, 157, {.minBound = 67, .maxBound = 220, .speed = 4})
                              .madeOf(gameConstants.broomBody)},
         .devils = {{318, 224}},
         .variations = {.watchdogRaisesBalls = false}},

        // Through a chain and along a roofed shelf.
        {.number = 76, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {shortMetalPlate(373, 256), shortMetalPlate(401, 124), shortMetalPlate(415, 280).flat(),
                          metalPlate(273, 138).flat(), metalPlate(314, 74).flat(), woodenPlate(157, 280).flat().fixed(),
                          hookChain(180, 20, {.linkBase = 26, .linkCount = 6})},
         .devils = {{330, 114}}},

        // In the valley between two towers.
        {.number = 77, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {woodBox(433, 272).onFloor(), brickBox(433, 240), metalBox(433, 208),
                          woodBox(336, 272).onFloor(), metalBox(241, 272).onFloor(), metalBox(241, 240),
                          brickBox(241, 208), brickBox(241, 176)},
         .scoringBoxes = {2, 3, 6, 7, 8},
         .devils = {{336, 240}},
         .variations = {.watchdogRaisesBalls = false}},

        // The way to his perch leads between a wall and a chain.
        {.number = 78, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 2,
         .levelObjects = {metalPlate(126, 224), shortMetalPlate(241, 114).flat(), shortMetalPlate(195, 40).flat(),
                          woodenPlate(200, 280).flat().fixed(), hookChain(110, 20, {.linkBase = 25, .linkCount = 6})},
         .devils = {{244, 90}},
         .variations = {.watchdogRaisesBalls = false}},

        // A pyramid, from metal up to paper.
        {.number = 79, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {metalBox(304, 273).onFloor(), metalBox(336, 273).onFloor(), metalBox(368, 273).onFloor(),
                          metalBox(400, 273).onFloor(), metalBox(432, 272).onFloor(),
                          brickBox(320, 239), brickBox(352, 239), brickBox(382, 239), brickBox(414, 239),
                          woodBox(336, 205), woodBox(368, 205), woodBox(400, 205),
                          paperBox(352, 171), paperBox(382, 171)},
         .scoringBoxes = {6, 7, 8, 9, 10, 11, 12, 13, 14},
         .devils = {{368, 137}}},

        // In the far corner, past a shelf. The box under him scores at the first shot.
        {.number = 80, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {paperBox(336, 192), paperBox(304, 192), metalBox(432, 272), metalBox(163, 257),
                          metalPlate(314, 216).flat(), woodenPlate(192, 280).flat()},
         .scoringBoxes = {1, 2, 3},
         .devils = {{432, 240}},
         .variations = {.retryAnswersInPause = true, .stageUnlock = StageUnlock::Always}},
    };
}
// clang-format on

} // namespace quobble
