/*
 * Builds the ten classic levels numbered 101 to 110 as plain data, with no logic beyond the calls
 * that shape each object. Each record pairs its limits and score target with a list of placed
 * objects, the positions of its devils and a set of variations. Other fields refer to levelObjects
 * by position, so the order within that list matters as much as its contents. The vector is built
 * afresh on each call and returned by value, so a caller may change its copy without touching
 * another's.
 */
#include "levels/classic/episodes/episodes.h"
#include "levels/objects/all.h"

namespace quobble {

// clang-format off
std::vector<ClassicRecord> episode6() {
    // scoringBoxes fits positions in levelObjects counted from one: in level 102, 5, 6 and 7 are
    // the three paper boxes off the floor, whereas counting from zero would make 7 a plate. An
    // object inserted ahead of a scoring box therefore shifts the numbers. Y grows downwards:
    // floor boxes lie at 272, and the next in a straight stack at 240, 32 higher. A devil on a
    // flat plate is usually 24 above it, as 239 gives 215 in level 102. Records with one devil use
    // laterForm(), those with two twoDevilForm(). Designated fields must keep their declared
    // order; an omitted one, such as scoringBoxes in 108, takes its default.
    return {
        // A bridge on two metal towers, and one paper box among them.
        {.number = 101, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {metalBox(193, 272).onFloor(), metalBox(193, 240), metalBox(193, 208),
                          metalBox(304, 272).onFloor(), metalBox(304, 240), metalBox(304, 208), metalBox(304, 176),
                          woodBox(372, 272).onFloor(), woodBox(400, 240), woodBox(427, 272).onFloor(),
                          shortMetalPlate(354, 136).flat(), shortMetalPlate(264, 40).flat(), shortMetalPlate(169, 256),
                          woodenPlate(242, 151).flat(), paperBox(193, 175).named("glass")},
         .scoringBoxes = {6, 7, 8, 9, 10},
         .devils = {{273, 106}},
         .variations = laterForm()},

        // Two shelves over a carpet of paper.
        {.number = 102, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {paperBox(241, 272).onFloor(), paperBox(274, 272).onFloor(), paperBox(307, 272).onFloor(),
                          paperBox(340, 272).onFloor(), paperBox(241, 240), paperBox(241, 208), paperBox(368, 125),
                          shortMetalPlate(225, 183).flat(), shortMetalPlate(291, 239).flat(),
                          shortMetalPlate(352, 181).flat()},
         .scoringBoxes = {5, 6, 7},
         .devils = {{289, 215}, {368, 157}},
         .variations = twoDevilForm()},

        // A sponge over his head, and five towers to break his fall.
        {.number = 103, .starTargetScore = 1000, .bonusShotLimit = 2, .ballCount = 3,
         .levelObjects = {metalBox(184, 272).onFloor(), metalBox(241, 272).onFloor(), metalBox(295, 272).onFloor(),
                          metalBox(350, 272).onFloor(), metalBox(401, 272).onFloor(), paperBox(184, 240),
                          paperBox(241, 240), paperBox(295, 240), paperBox(350, 240), paperBox(401, 240),
                          woodBox(32, 272).onFloor(), woodBox(449, 272).onFloor(),
                          spongyWall(273, 48, {.metalBallSoundForce = 6, .worksAfterEnd = true}),
                          shortMetalPlate(276, 130).flat()},
         .scoringBoxes = {6, 7, 8, 9, 10},
         .devils = {{273, 106}},
         .variations = laterForm()},

        // Two shelves between a moving plate and a bouncy wall.
        {.number = 104, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {paperBox(168, 272).onFloor(), paperBox(168, 240), paperBox(369, 272).onFloor(),
                          paperBox(448, 272).onFloor(), metalBox(325, 272).onFloor(), metalBox(325, 240),
                          bouncyWall(454, 133, 12), shortMetalPlate(168, 186), shortMetalPlate(225, 135).flat(),
                          shortMetalPlate(352, 200).flat(), shortMetalPlate(289, 41).flat(),
                          movingPlate(130, 234, {.minBound = 100, .maxBound = 220, .speed = 4})},
         .scoringBoxes = {2, 6},
         .devils = {{240, 111}, {336, 176}},
         .variations = twoDevilForm()},

        // A spinning bone guards his shelf above a row of posts.
        {.number = 105, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {woodBox(137, 208), woodBox(230, 272).onFloor(), woodBox(298, 272).onFloor(),
                          woodBox(394, 208), brickBox(448, 272).onFloor(), shortMetalPlate(137, 256),
                          shortMetalPlate(201, 255), shortMetalPlate(265, 256), shortMetalPlate(329, 256),
                          shortMetalPlate(393, 256), shortMetalPlate(393, 133), shortMetalPlate(257, 103).flat(),
                          rotatingBar(176, 140, {181, 128}),
                          movingPlate(421, 202, {.minBound = 100, .maxBound = 220, .speed = 4})},
         .scoringBoxes = {1, 4},
         .devils = {{255, 79}},
         .variations = laterForm()},

        // Two devils on a seesaw.
        {.number = 106, .starTargetScore = 1000, .bonusShotLimit = 1, .ballCount = 2,
         .levelObjects = {paperBox(195, 272).onFloor(), paperBox(228, 272).onFloor(), paperBox(261, 272).onFloor(),
                          paperBox(294, 272).onFloor(), paperBox(328, 272).onFloor(), paperBox(362, 272).onFloor(),
                          paperBox(396, 272).onFloor(), paperBox(261, 240), paperBox(261, 208), glassBlock(162, 272, 5),
                          glassBlock(162, 240, 5), rotatingBar(256, 184, {261, 172}).turned(-90)},
         .scoringBoxes = {8, 9},
         .devils = {{209, 160}, {304, 160}},
         .variations = twoDevilForm()},

        // Three towers, and he is in the last.
        {.number = 107, .starTargetScore = 1000, .bonusShotLimit = 4, .ballCount = 5,
         .levelObjects = {brickBox(195, 240), brickBox(205, 208), brickBox(192, 144), brickBox(179, 112),
                          brickBox(191, 52), brickBox(369, 54), brickBox(371, 144), brickBox(273, 272).onFloor(),
                          brickBox(282, 240), brickBox(272, 208), paperBox(280, 176), paperBox(271, 144),
                          paperBox(278, 112), paperBox(369, 240), paperBox(377, 208), shortMetalPlate(192, 264).flat(),
                          shortMetalPlate(192, 168).flat(), shortMetalPlate(192, 76).flat(),
                          shortMetalPlate(371, 264).flat(), shortMetalPlate(368, 168).flat(),
                          shortMetalPlate(375, 78).flat()},
         .scoringBoxes = {6, 7, 8, 9, 10},
         .devils = {{360, 112}},
         .variations = laterForm()},

        // A low shelf, under a sweeping plate and before a bouncy wall.
        {.number = 108, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {paperBox(240, 272).onFloor(), paperBox(273, 272).onFloor(), paperBox(306, 272).onFloor(),
                          paperBox(339, 272).onFloor(), paperBox(372, 272).onFloor(), bouncyWall(452, 159, 12),
                          shortMetalPlate(152, 211), shortMetalPlate(152, 174), shortMetalPlate(192, 215).flat(),
                          shortMetalPlate(304, 215).flat(), shortMetalPlate(432, 215).flat(), shortMetalPlate(456, 256),
                          shortMetalPlate(288, 43).flat(),
                          movingPlate(205, 87, {.axis = Axis::X, .minBound = 100, .maxBound = 333, .speed = 4}).flat()},
         .devils = {{306, 191}},
         .variations = laterForm()},

        // Not a box in sight: two stairs and two moving plates.
        {.number = 109, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {shortMetalPlate(222, 280).flat(), shortMetalPlate(181, 256), shortMetalPlate(201, 223),
                          shortMetalPlate(218, 191), shortMetalPlate(279, 191), shortMetalPlate(298, 223),
                          shortMetalPlate(316, 256), shortMetalPlate(218, 64), shortMetalPlate(279, 64),
                          shortMetalPlate(384, 168).flat(),
                          movingPlate(251, 159, {.minBound = 150, .maxBound = 220, .speed = 4}),
                          movingPlate(260, 107, {.axis = Axis::X, .minBound = 100, .maxBound = 333, .speed = 4})
                              .flat()},
         .devils = {{218, 143}, {384, 143}},
         .variations = twoDevilForm()},

        // The last devil, on a bare ledge.
        {.number = 110, .starTargetScore = 2000, .bonusShotLimit = 1, .ballCount = 3,
         .levelObjects = {metalBox(135, 272).onFloor(), metalBox(135, 240), metalBox(416, 272).onFloor(),
                          metalBox(416, 240), metalBox(448, 272).onFloor(), metalBox(448, 240), metalBox(448, 208),
                          shortMetalPlate(272, 177).flat(), shortMetalPlate(193, 159),
                          movingPlate(239, 50, {.axis = Axis::X, .minBound = 185, .maxBound = 333, .speed = 4})
                              .flat().fixed().madeOf(gameConstants.metalPlateBody),
                          woodenPlate(320, 224).turned(10)},
         .scoringBoxes = {2, 4, 6, 7},
         .devils = {{287, 153}},
         .variations = laterForm()},
    };
}
// clang-format on

} // namespace quobble
