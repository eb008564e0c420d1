/*
 * Builds the records for levels 81 to 100 as a fresh vector on each call, so the caller owns the
 * result and nothing is kept between calls. Helper calls make the pieces in place, chained calls
 * such as flat, onFloor and fixed adjust a piece before it enters its list, and the finished
 * records are then copied from the braced list into the vector. The variations follow the number
 * of devils: laterForm goes with one and twoDevilForm with two, each taking the settings that a
 * level names for itself. A level that gains or loses a devil has to change form to keep that
 * pairing.
 */
#include "levels/classic/episodes/episodes.h"
#include "levels/objects/all.h"

namespace quobble {

// clang-format off
std::vector<ClassicRecord> episode5() {
    // Level 97 uses this twice, for its TNT box and for its bombPush variation, so both pushes
    // carry the same force and direction and a change here reaches both at once. The other levels
    // in the list don't refer to it. It is a local that ends with the function, so a returned
    // record may hold its values but must not hold a pointer or reference to it.
    constexpr BlastPush rightwardPush{.force = 3000, .alwaysRight = true};

    // In each record starTargetScore is 1000 times ballCount minus bonusShotLimit, as in level 81
    // with (5 - 3) * 1000 = 2000, so change the three together. The scoringBoxes numbers fit
    // positions in levelObjects counted from one: level 84 lists its ten boxes first, and 10 is
    // the last of them. A piece inserted ahead of a box would shift them. Smaller y is higher: the
    // boxes of level 83 climb from 272 to 112 in steps of 32, with the devil at 80. Moving plates
    // start within their bounds, on x in level 100 and on y elsewhere.
    return {
        // Four planks screen a high shelf, and a plate patrols behind it.
        {.number = 81, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {metalBox(144, 272).onFloor(), metalBox(196, 272).onFloor(), metalBox(241, 272).onFloor(),
                          metalBox(290, 272).onFloor(), woodBox(323, 272).onFloor(), woodBox(355, 272).onFloor(),
                          woodBox(337, 240), paperBox(336, 144), shortMetalPlate(338, 215).flat(),
                          shortMetalPlate(352, 168).flat(), woodenPlate(144, 192), woodenPlate(196, 192),
                          woodenPlate(241, 192), woodenPlate(290, 192),
                          movingPlate(428, 176, {.minBound = 50, .maxBound = 220, .speed = 4})},
         .scoringBoxes = {1, 7, 8},
         .devils = {{368, 144}},
         .variations = laterForm()},

        // Two flights of steps, the lower there to catch him.
        {.number = 82, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {paperBox(224, 128), shortMetalPlate(225, 263).flat(), shortMetalPlate(289, 247).flat(),
                          shortMetalPlate(352, 231).flat(), shortMetalPlate(392, 207), shortMetalPlate(289, 167).flat(),
                          shortMetalPlate(224, 152).flat(), shortMetalPlate(161, 136).flat()},
         .scoringBoxes = {1},
         .devils = {{224, 96}},
         .variations = laterForm()},

        // A tower between rails, open only at its waist.
        {.number = 83, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {paperBox(234, 272).onFloor(), paperBox(234, 240), paperBox(234, 208),
                          woodBox(234, 176).named("box5"), woodBox(234, 144).named("box6"),
                          paperBox(234, 112).named("box7"), shortMetalPlate(164, 200).flat(),
                          shortMetalPlate(305, 200).flat(), shortMetalPlate(204, 224), shortMetalPlate(265, 224),
                          shortMetalPlate(199, 87), shortMetalPlate(265, 87)},
         .scoringBoxes = {2, 3, 4, 5, 6},
         .devils = {{234, 80}},
         .variations = laterForm()},

        // The first pair of devils, and the first bell.
        {.number = 84, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {woodBox(240, 272).onFloor(), woodBox(272, 272).onFloor(), woodBox(240, 240),
                          woodBox(272, 240), woodBox(272, 208), woodBox(272, 176), woodBox(240, 144), woodBox(272, 112),
                          woodBox(240, 208), woodBox(240, 176), shortMetalPlate(140, 95),
                          bellRope({.anchorX = 350, .linkCount = 35, .cupY = 120, .anchorBounce = 0.2F})},
         .scoringBoxes = {3, 4, 5, 6, 7, 8, 9, 10},
         .devils = {{240, 112}, {272, 144}},
         .variations = twoDevilForm({.bombInstructionsLinger = true})},

        // He walks the plank.
        {.number = 85, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {brickBox(241, 272).onFloor(), brickBox(272, 272).onFloor(), brickBox(304, 272).onFloor(),
                          woodBox(304, 240), woodBox(272, 240), shortMetalPlate(151, 256), metalPlate(192, 136).flat(),
                          metalPlate(400, 152).flat(), metalPlate(408, 228), woodenPlate(257, 216).flat()},
         .scoringBoxes = {4, 5},
         .devils = {{240, 192}},
         .variations = laterForm()},

        // He rides a lift between six shelves.
        {.number = 86, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {paperBox(144, 223), paperBox(401, 223), paperBox(368, 175), paperBox(209, 176),
                          paperBox(157, 80), paperBox(385, 79), shortMetalPlate(160, 247).flat(),
                          shortMetalPlate(384, 247).flat(), shortMetalPlate(352, 199).flat(),
                          shortMetalPlate(193, 200).flat(), shortMetalPlate(153, 104).flat(),
                          shortMetalPlate(384, 103).flat(),
                          movingPlate(275, 136, {.minBound = 100, .maxBound = 220, .speed = 4,
                                                 .devilCarryBand = {{270, 280}}}).flat()},
         .scoringBoxes = {1, 2, 3, 4, 5, 6},
         .devils = {{273, 112}},
         .variations = laterForm()},

        // A pyramid crowned with glass stands before his shelf.
        {.number = 87, .starTargetScore = 1000, .bonusShotLimit = 3, .ballCount = 4,
         .levelObjects = {metalBox(223, 272).onFloor(), metalBox(273, 272).onFloor(), metalBox(322, 272).onFloor(),
                          metalBox(369, 272).onFloor(), brickBox(246, 240), brickBox(295, 240), brickBox(345, 240),
                          woodBox(270, 208), woodBox(320, 208), paperBox(295, 176), glassBlock(295, 147),
                          shortMetalPlate(134, 93), shortMetalPlate(364, 151).flat(), shortMetalPlate(416, 119).flat(),
                          woodenPlate(137, 224)},
         .scoringBoxes = {5, 6, 7, 8, 9, 10},
         .devils = {{350, 127}},
         .variations = laterForm({.watchdogStopsMoveSound = false})},

        // A stepped fort under a roof, with a bouncy wall at its back door.
        {.number = 88, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {paperBox(273, 272).onFloor(), spongyWall(273, 240), brickBox(257, 208).named("box3"),
                          brickBox(289, 208).named("box4"), metalBox(193, 176).named("box5"),
                          metalBox(352, 176).named("box6"), woodBox(193, 144).named("box7"),
                          woodBox(225, 144).named("box8"), woodBox(320, 144).named("box9"),
                          woodBox(352, 144).named("box10"), paperBox(225, 112).named("box11"),
                          paperBox(320, 112).named("box12"), bouncyWall(410, 96, 5), shortMetalPlate(209, 200).flat(),
                          shortMetalPlate(336, 200).flat(), shortMetalPlate(241, 168).flat(),
                          shortMetalPlate(305, 168).flat(), shortMetalPlate(272, 136).flat(),
                          metalPlate(274, 46).flat()},
         .scoringBoxes = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         .devils = {{273, 112}},
         .variations = laterForm()},

        // A high perch, and a staircase topped with a loose sponge.
        {.number = 89, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {metalBox(144, 272).onFloor(), metalBox(176, 272).onFloor(), metalBox(208, 272).onFloor(),
                          metalBox(448, 272).onFloor(), metalBox(416, 272).onFloor(), metalBox(385, 272).onFloor(),
                          metalBox(353, 272).onFloor(), metalBox(321, 272).onFloor(), brickBox(448, 240),
                          brickBox(416, 240), brickBox(384, 240), brickBox(352, 240), woodBox(448, 208),
                          woodBox(416, 208), woodBox(384, 208), paperBox(448, 176), paperBox(416, 176),
                          woodBox(254, 113), spongyWall(448, 144).loose(), metalPlate(136, 190),
                          shortMetalPlate(256, 136).flat(), shortMetalPlate(192, 40).flat()},
         .scoringBoxes = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         .devils = {{254, 81}},
         .variations = laterForm({.bombIconInFront = true})},

        // Two tables, with a plate running between them.
        {.number = 90, .starTargetScore = 1000, .bonusShotLimit = 3, .ballCount = 4,
         .levelObjects = {woodBox(145, 272).onFloor(), woodBox(193, 272).onFloor(), woodBox(321, 272).onFloor(),
                          woodBox(369, 272).onFloor(), shortMetalPlate(169, 256), shortMetalPlate(345, 256),
                          shortMetalPlate(128, 215).flat(), shortMetalPlate(209, 215).flat(),
                          shortMetalPlate(305, 215).flat(), shortMetalPlate(385, 215).flat(),
                          movingPlate(256, 108, {.minBound = 100, .maxBound = 220, .speed = 4})},
         .devils = {{168, 191}, {344, 191}},
         .variations = twoDevilForm()},

        // The way to him leads under three bells and over a sponge.
        {.number = 91, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {woodBox(315, 205), woodBox(347, 205), woodBox(379, 205), woodBox(315, 173), woodBox(347, 173),
                          woodBox(315, 141), spongyWall(209, 156, {.metalBallSoundForce = 6}), metalPlate(164, 224),
                          metalPlate(248, 224), shortMetalPlate(206, 180).flat(), metalPlate(341, 229).flat(),
                          shortMetalPlate(106, 81),
                          bellRope({.anchorX = 190, .linkCount = 15, .cupY = 60, .cupDensity = 2,
                                    .anchorBounce = 0.2F, .silentAfterWin = true}),
                          bellRope({.anchorX = 210, .linkCount = 20, .cupY = 75, .cupDensity = 2,
                                    .silentAfterWin = true}),
                          bellRope({.anchorX = 240, .linkCount = 23, .cupY = 80, .cupDensity = 2,
                                    .silentAfterWin = true})},
         .scoringBoxes = {1, 2, 3, 4, 5, 6},
         .devils = {{315, 109}},
         .variations = laterForm({.bombIconInFront = true, .pauseStallsWheels = true})},

        // One devil on the other's head.
        {.number = 92, .starTargetScore = 1000, .bonusShotLimit = 3, .ballCount = 4,
         .levelObjects = {paperBox(241, 272).onFloor(), paperBox(241, 240), shortMetalPlate(192, 264).flat(),
                          shortMetalPlate(280, 208), shortMetalPlate(320, 184).flat(), shortMetalPlate(360, 208),
                          shortMetalPlate(384, 248).flat(), shortMetalPlate(296, 64)},
         .scoringBoxes = {2},
         .devils = {{321, 160}, {321, 128}},
         .variations = twoDevilForm()},

        // An altar between a moving plate and a fierce bouncy wall.
        {.number = 93, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {woodBox(208, 272).onFloor(), brickBox(241, 272).onFloor().fixed(),
                          brickBox(357, 272).onFloor().fixed(), woodBox(389, 272).onFloor().fixed(), woodBox(241, 208),
                          brickBox(272, 208), brickBox(325, 208), woodBox(357, 208), metalBox(297, 176),
                          bouncyWall(441, 130, 12), shortMetalPlate(225, 248).flat(), shortMetalPlate(373, 248).flat(),
                          shortMetalPlate(256, 232).flat(), shortMetalPlate(341, 232).flat(), shortMetalPlate(201, 208),
                          shortMetalPlate(397, 208), shortMetalPlate(443, 217), shortMetalPlate(288, 55).flat(),
                          movingPlate(143, 134, {.minBound = 100, .maxBound = 220, .speed = 4})},
         .scoringBoxes = {5, 6, 7, 8, 9},
         .devils = {{297, 144}},
         .variations = laterForm()},

        // He stands on stilts.
        {.number = 94, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {woodBox(225, 208), woodBox(316, 207), shortMetalPlate(169, 256),
                          shortMetalPlate(209, 232).flat(), shortMetalPlate(331, 231).flat(), shortMetalPlate(371, 256),
                          shortMetalPlate(408, 159), shortMetalPlate(385, 199).flat(), shortMetalPlate(368, 183).flat(),
                          shortMetalPlate(352, 167).flat(), woodenPlate(249, 224), woodenPlate(292, 224)},
         .scoringBoxes = {1, 2},
         .devils = {{271, 144}},
         .variations = laterForm()},

        // A plank hides his tower on the far bridge.
        {.number = 95, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {metalBox(216, 272).onFloor(), metalBox(261, 272).onFloor(), metalBox(305, 272).onFloor(),
                          brickBox(287, 240), brickBox(241, 240), woodBox(344, 272).onFloor(), woodBox(344, 240),
                          woodBox(440, 272).onFloor(), woodBox(440, 240), paperBox(395, 192), paperBox(395, 160),
                          shortMetalPlate(163, 256), metalPlate(180, 216).flat(), woodenPlate(392, 216).flat(),
                          woodenPlate(230, 144)},
         .scoringBoxes = {4, 5, 7, 9, 10, 11},
         .devils = {{395, 128}},
         .variations = laterForm()},

        // Out through the window, when the shutter is away.
        {.number = 96, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {metalBox(193, 240), metalBox(193, 272).onFloor(), metalBox(225, 272).onFloor(),
                          metalBox(257, 272).onFloor(), woodBox(319, 272).onFloor(), woodBox(351, 272).onFloor(),
                          woodBox(351, 240), paperBox(319, 176), paperBox(351, 176), shortMetalPlate(169, 256),
                          metalPlate(376, 224), shortMetalPlate(335, 200).flat(), shortMetalPlate(376, 82),
                          shortMetalPlate(352, 42).flat(), shortMetalPlate(288, 42).flat(),
                          movingPlate(408, 107, {.minBound = 50, .maxBound = 220, .speed = 4})},
         .scoringBoxes = {1, 7, 8},
         .devils = {{351, 144}},
         .variations = laterForm()},

        // Through the glass to a heavy ball, and a crate of TNT at the foot of the stilts.
        {.number = 97, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {metalBox(337, 272).onFloor(), metalBox(369, 272).onFloor(), metalBox(401, 272).onFloor(),
                          paperBox(337, 240), paperBox(400, 240), paperBox(225, 174), woodBox(225, 206),
                          woodBox(257, 206), roundBall(203, 63).named("box9"), glassBlock(124, 147, 1),
                          glassBlock(124, 122, 1), glassBlock(124, 97, 1), metalPlate(124, 224),
                          shortMetalPlate(201, 256), shortMetalPlate(224, 87).flat(), shortMetalPlate(301, 122).flat(),
                          shortMetalPlate(241, 230).flat(), woodenPlate(361, 192), woodenPlate(377, 192),
                          tntBox(337, 207, rightwardPush)},
         .scoringBoxes = {4, 5, 6, 7, 8},
         .devils = {{257, 174}, {369, 112}},
         .variations = twoDevilForm({.fullRectangles = true,
                                     .ballBarLayout = {.ballsLeft = {33, 22}, .firstCount = {113, 27}},
                                     .powerUpEvents = noPowerUpEvents, .refusesUnownedBall = true,
                                     .bombPush = rightwardPush, .retryIsCounted = false,
                                     .completeShadowBehindScreen = true})},

        // A sponge bars the straight way; the bouncy wall offers another.
        {.number = 98, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {paperBox(272, 96), metalBox(176, 167), metalBox(208, 167), glassBlock(264, 259, 1),
                          glassBlock(296, 259, 1), glassBlock(296, 234, 1), bouncyWall(436, 87, 5).madeOf({}),
                          spongyWall(208, 135), metalPlate(152, 224), shortMetalPlate(192, 191).flat(),
                          shortMetalPlate(283, 280).flat(), shortMetalPlate(352, 184).flat(),
                          shortMetalPlate(272, 120).flat(), metalPlate(257, 40).flat()},
         .scoringBoxes = {1, 2, 3},
         .devils = {{350, 160}},
         .variations = laterForm({.fullRectangles = true, .bombIconInFront = true})},

        // One in a pocket, the other behind a moving plate.
        {.number = 99, .starTargetScore = 2000, .bonusShotLimit = 3, .ballCount = 5,
         .levelObjects = {woodBox(144, 272).onFloor(), woodBox(227, 272).onFloor(), woodBox(304, 272).onFloor(),
                          paperBox(176, 224), paperBox(227, 240), paperBox(273, 224), paperBox(272, 143),
                          paperBox(240, 143), paperBox(240, 111), shortMetalPlate(160, 248).flat(),
                          shortMetalPlate(289, 248).flat(), metalPlate(224, 168).flat(),
                          shortMetalPlate(258, 35).flat(), shortMetalPlate(384, 136).flat(),
                          movingPlate(333, 158, {.minBound = 100, .maxBound = 220, .speed = 4})},
         .scoringBoxes = {4, 5, 6, 7, 8, 9},
         .devils = {{227, 208}, {377, 112}},
         .variations = twoDevilForm()},

        // A perch of plates, with sponges below and a plate sweeping above.
        {.number = 100, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {paperBox(177, 272).onFloor(), paperBox(273, 272).onFloor(), spongyWall(177, 240),
                          spongyWall(273, 240), shortMetalPlate(320, 244).flat(), shortMetalPlate(360, 208),
                          shortMetalPlate(321, 168).flat(), shortMetalPlate(257, 183).flat(),
                          movingPlate(259, 75, {.axis = Axis::X, .minBound = 185, .maxBound = 333, .speed = 4})
                              .flat().fixed().madeOf(gameConstants.metalPlateBody),
                          woodenPlate(399, 280).flat()},
         .devils = {{305, 144}},
         .variations = laterForm({.stageUnlock = StageUnlock::Always})},
    };
}
// clang-format on

} // namespace quobble
