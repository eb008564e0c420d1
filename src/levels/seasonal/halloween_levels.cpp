#include "levels/objects/all.h"
#include "levels/seasonal/seasonal_levels.h"

namespace quobble {

// clang-format off
const std::vector<SeasonalRecord>& halloweenLevels() {
    static const std::vector<SeasonalRecord> levels{
        // Past a spinning bone to a devil on a ledge.
        {.number = 1, .starTargetScore = 1000, .bonusShotLimit = 3, .ballCount = 4,
         .levelObjects = {brickBox(323, 175), metalPlate(277, 199).flat(), shortMetalPlate(387, 200).flat(),
                          rotatingBar(222, 116, {227, 104})},
         .scoringBoxes = {1},
         .devils = {{400, 176}},
         .variations = {.haunting = {.ghost = true, .leftCat = true, .rightCat = true}}},

        // Two devils on shelves, and a bone that swings into a crate.
        {.number = 2, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {paperBox(305, 175).onFloor(), metalPlate(382, 224), metalPlate(204, 145),
                          shortMetalPlate(288, 199).flat(), shortMetalPlate(288, 263).flat(),
                          movingPlate(124, 137, {.axis = Axis::Y, .minBound = 80, .maxBound = 240, .speed = 7}),
                          rotatingBar(344, 95, {337, 83}).named("rotatingobj"),
                          seasonalTnt(306, 143, {.triggerName = "rotatingobj", .push = radialPush(800),
                                                 .sound = "Shotgun_Blast.mp3"})},
         .devils = {{273, 175}, {273, 239}},
         .variations = {.haunting = {.leftCat = true, .rightCat = true}, .skipCountY = 10}},

        // A heavy tower with one weak storey, between two hanging plates.
        {.number = 3, .starTargetScore = 4000, .bonusShotLimit = 1, .ballCount = 5,
         .levelObjects = {metalBox(337, 272).named("box4").onFloor(), metalBox(337, 240), paperBox(337, 208),
                          metalBox(337, 176), metalPlate(248, 168), metalPlate(425, 181)},
         .scoringBoxes = {2, 3, 4},
         .devils = {{337, 144}},
         .variations = {.haunting = {.batY = 27, .ghost = true, .leftCat = true}}},

        // One devil on a block of metal, one on a high ledge, and boxes all over the floor.
        {.number = 4, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {brickBox(145, 272).onFloor(), brickBox(177, 272).onFloor(), woodBox(209, 272).onFloor(),
                          woodBox(240, 272).onFloor(), metalBox(305, 272).onFloor(), metalBox(337, 272).onFloor(),
                          metalBox(337, 240), metalBox(305, 240), shortMetalPlate(256, 215).flat(),
                          shortMetalPlate(224, 136).flat(), shortMetalPlate(381, 256), metalPlate(417, 96),
                          woodenPlate(456, 224)},
         .scoringBoxes = {7, 8},
         .devils = {{320, 207}, {208, 112}},
         .variations = {.haunting = {.ghost = true}}},

        // The ledge reaches the wall, so both devils have to come off towards the cannon.
        {.number = 5, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {metalPlate(400, 247).flat(),
                          movingPlate(194, 250, {.axis = Axis::Y, .minBound = 80, .maxBound = 240, .speed = 7})},
         .devils = {{352, 223}, {401, 223}},
         .variations = {.haunting = {.ghost = true, .leftCat = true}}},

        // Planks cover the floor where the devil would most easily fall.
        {.number = 6, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {metalBox(336, 272).onFloor(), paperBox(336, 239), metalBox(336, 207), metalBox(336, 175),
                          woodenPlate(102, 280).flat(), woodenPlate(254, 280).flat(), metalPlate(254, 200).flat(),
                          shortMetalPlate(386, 200).flat()},
         .scoringBoxes = {2, 3, 4},
         .devils = {{302, 176}},
         .variations = {.haunting = {.ghost = true}}},

        // The devil shares a pit with a crate.
        {.number = 7, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(315, 271).onFloor(), shortMetalPlate(344, 256), shortMetalPlate(246, 256),
                          seasonalTnt(271, 271, {.push = radialPush(1000), .lasts = 100ms})},
         .devils = {{315, 240}},
         .variations = {.haunting = {.bats = 0, .ghost = true, .leftCat = true, .rightCat = true}, .skipCountY = 10}},

        // An eye on a see-saw, above a chute that leads to the devil.
        {.number = 8, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {woodBox(250, 272).named("box4").onFloor(), woodBox(305, 143), eyeBall(305, 95).named("box3"),
                          metalPlate(169, 224), woodenPlate(305, 120).flat(), metalPlate(305, 168).flat(),
                          shortMetalPlate(195, 231).turned(-45).madeOf({.friction = 0.5F, .bounce = 0})},
         .scoringBoxes = {2},
         .devils = {{250, 240}},
         .variations = {.haunting = {.batY = 27, .rightCat = true}}},

        // An eye at the top of a slope.
        {.number = 9, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(240, 272).onFloor(), paperBox(208, 272).onFloor(),
                          eyeBall(400, 142, {.eyeWaitSpeed = 2}).named("box3"), metalPlate(112, 224),
                          slopeBlock(357, 215)},
         .devils = {{220, 240}},
         .variations = {.haunting = {.ghost = true}}},

        // A chain reaction: each blast throws a box at the next crate, and the last takes away the devil's prop.
        {.number = 10, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(335, 272).onFloor(), woodBox(377, 85).turned(49),
                          metalPeg(382, 108).turned(49).named("box3"), metalPeg(397, 95).turned(49).named("box4"),
                          pumpkinBox(408, 233).named("box5"), metalPeg(425, 171).named("box7"), metalPlate(142, 224),
                          shortMetalPlate(355, 97).turned(-40), metalPlate(376, 190),
                          metalPlate(408, 251).sized(20, 10), metalPlate(437, 192),
                          seasonalTnt(279, 272, {.radius = 80, .push = scriptedPush(objectNumber(1), {700, 200}),
                                                 .lasts = 100ms, .blastInFront = false}),
                          seasonalTnt(380, 272, {.radius = 80, .push = scriptedPush(objectNumber(5), {700, 200}),
                                                 .lasts = 100ms, .blastInFront = false}),
                          seasonalTnt(412, 152, {.triggerForce = 1, .radius = 50,
                                                 .push = scriptedPush(objectNumber(2), {370, 200}),
                                                 .lasts = 100ms, .blastInFront = false}),
                          movingPlate(205, 196, {.axis = Axis::X, .minBound = 185, .maxBound = 333, .speed = 7})
                              .flat().madeOf(gameConstants.broomBody)},
         .scoringBoxes = {2},
         .devils = {{356, 61, 49}},
         .variations = {.skipCountY = 10}},

        // Three tilted bones.
        {.number = 11, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(320, 272).onFloor(), shortMetalPlate(170, 256),
                          rotatingBar(260, 70, {253, 58}).turned(55), rotatingBar(190, 168, {183, 156}).turned(55),
                          rotatingBar(290, 168, {283, 156}).turned(55)},
         .devils = {{320, 240}},
         .variations = {.haunting = {.rightCat = true}}},

        // Take away the plank's prop, and the eye rolls back to the devil. Only full-size boxes hold the plank level
        // enough to keep it from setting off by itself.
        {.number = 12, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {brickBox(337, 272).onFloor(), brickBox(337, 240), brickBox(337, 208), paperBox(337, 176),
                          eyeBall(432, 128, {.eyeWaitSpeed = 1, .waitSparesDevil = true}).named("box5"),
                          woodenPlate(440, 223).fixed(), woodenPlate(384, 152).flat(),
                          shortMetalPlate(289, 200).flat(), shortMetalPlate(225, 223).flat(), metalPlate(137, 204),
                          shortMetalPlate(187, 54).flat()},
         .scoringBoxes = {2, 3, 4},
         .devils = {{209, 199}},
         .variations = {.fullRectangles = true, .haunting = {.bats = 1, .rightCat = true, .rightCatX = 394}}},

        // One blast sends the eye down the slope into the crate beside the devil.
        {.number = 13, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {eyeBall(291, 72).named("box1"), metalPlate(142, 224), shortMetalPlate(225, 264).flat(),
                          metalPlate(258, 96).flat(), slopeBlock(370, 215),
                          seasonalTnt(211, 72, {.triggerForce = 1.5F, .radius = 80,
                                                .push = scriptedPush(objectNumber(1), {1500, 50}),
                                                .blastInFront = false}),
                          seasonalTnt(246, 240, {.radius = 80, .push = scriptedPush(devilNumber(1), {-300, 50}),
                                                 .blastInFront = false}),
                          movingPlate(118, 250, {.axis = Axis::Y, .minBound = 80, .maxBound = 190, .speed = 6})
                              .madeOf(gameConstants.broomBody).aboveDevils()},
         .devils = {{209, 240}},
         .variations = {.skipCountY = 10}},

        // The devil holds up one end of a plank and a bone the other, with a long way down through the shelves.
        {.number = 14, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {metalBox(177, 272).onFloor(), metalBox(209, 272).onFloor(), brickBox(272, 191),
                          paperBox(304, 240), paperBox(273, 112), woodenPlate(320, 55).flat(),
                          shortMetalPlate(256, 215).flat(), shortMetalPlate(256, 136).flat(),
                          metalPlate(321, 264).flat(), shortMetalPlate(440, 159), shortMetalPlate(162, 179),
                          rotatingBar(376, 128, {369, 116})},
         .scoringBoxes = {1},
         .devils = {{273, 80}}},

        // The devil's plank rolls on two eyes.
        {.number = 15, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {eyeBall(250, 192, {.blinksAlways = false}).named("box1"),
                          eyeBall(352, 192, {.blinksAlways = false}).named("p3"),
                          eyeBall(369, 82, {.blinksAlways = false}).named("p4"), woodenPlate(300, 168).flat(),
                          woodenPlate(410, 279).sized(16, 64).flat(), shortMetalPlate(259, 256),
                          shortMetalPlate(341, 256), metalPlate(300, 216).flat(), shortMetalPlate(392, 103).flat()},
         .devils = {{302, 143}},
         .variations = {.haunting = {.ghost = true, .leftCat = true}, .blinkLots = {1, noEye, 2, 3, noEye}}},

        // Both devils are built into one tower.
        {.number = 16, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {metalBox(185, 272).onFloor(), metalBox(226, 272).onFloor(), metalBox(266, 272).onFloor(),
                          metalBox(305, 272).onFloor(), brickBox(204, 239), brickBox(245, 239), brickBox(285, 239),
                          woodBox(196, 143), brickBox(240, 143), woodBox(292, 143), woodBox(240, 79),
                          woodenPlate(244, 219).flat(), woodenPlate(244, 167).flat()},
         .scoringBoxes = {7, 8},
         .devils = {{240, 191}, {240, 111}},
         .variations = {.haunting = {.ghost = true, .rightCat = true}}},

        // One devil on a staircase, the other on a ledge within the bone's reach.
        {.number = 17, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {metalBox(448, 272).onFloor(), metalBox(448, 240), paperBox(305, 272).onFloor(),
                          brickBox(273, 272).onFloor(), brickBox(241, 272).onFloor(), brickBox(209, 272).onFloor(),
                          woodBox(209, 240), woodBox(241, 240), woodBox(273, 240), woodBox(209, 208), woodBox(241, 208),
                          paperBox(209, 176), shortMetalPlate(417, 85), shortMetalPlate(288, 104).flat(),
                          metalPlate(158, 224), metalPlate(160, 56).flat(), rotatingBar(370, 110, {363, 108})},
         .scoringBoxes = {2, 7, 8, 9, 10, 11, 12},
         .devils = {{248, 176}, {304, 80}},
         .variations = {.haunting = {.bats = 0}}},

        // One devil hides under a loaded shelf.
        {.number = 18, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {paperBox(273, 256), woodBox(209, 203), woodBox(241, 203), woodBox(273, 203),
                          brickBox(209, 171), paperBox(241, 171), paperBox(381, 153), shortMetalPlate(289, 280).flat(),
                          shortMetalPlate(365, 177).flat(), metalPlate(256, 227).flat(), shortMetalPlate(142, 267),
                          metalPlate(456, 191), rotatingBar(416, 102, {409, 90})},
         .scoringBoxes = {7},
         .devils = {{305, 256}, {349, 153}},
         .variations = {.haunting = {.ghost = true}}},

        // A devil on either side of a bone, and a broom that spoils the high shots.
        {.number = 19, .starTargetScore = 3000, .bonusShotLimit = 2, .ballCount = 5,
         .levelObjects = {shortMetalPlate(193, 231).flat(), shortMetalPlate(385, 231).flat(),
                          movingPlate(124, 39, {.axis = Axis::X, .minBound = 120, .maxBound = 333, .speed = 7}).flat(),
                          rotatingBar(290, 192, {283, 180})},
         .devils = {{214, 207}, {364, 207}},
         .variations = {.haunting = {.ghost = true}}},

        // The devil shelters behind a corner of plates, with planks below to catch him.
        {.number = 20, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {brickBox(281, 272).onFloor(), metalBox(313, 272).onFloor(), metalBox(345, 272).onFloor(),
                          brickBox(377, 272).onFloor(), woodenPlate(192, 280).flat(), woodenPlate(329, 247).flat(),
                          shortMetalPlate(307, 183).flat(), shortMetalPlate(254, 99).flat(), shortMetalPlate(225, 140),
                          rotatingBar(340, 90, {333, 78})},
         .devils = {{304, 159}},
         .variations = {.haunting = {.ghost = true}, .retryButton = {399, 17}, .pauseButton = {441, 17}}},
    };
    return levels;
}
// clang-format on

} // namespace quobble
