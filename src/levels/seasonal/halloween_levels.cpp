#include "levels/objects/all.h"
#include "levels/seasonal/seasonal_levels.h"

namespace quobble {

// clang-format off
const std::vector<SeasonalRecord>& halloweenLevels() {
    static const std::vector<SeasonalRecord> levels{
        {.number = 1, .starTargetScore = 1000, .bonusShotLimit = 3, .ballCount = 4,
         .levelObjects = {brickBox(323, 175), metalPlate(277, 199).flat(), shortMetalPlate(387, 200).flat(),
                          rotatingBar(222, 116, {227, 104})},
         .scoringBoxes = {1},
         .devils = {{400, 176}},
         .variations = {.haunting = {.ghost = true, .leftCat = true, .rightCat = true}}},

        {.number = 2, .starTargetScore = 2000, .bonusShotLimit = 2, .ballCount = 4,
         .levelObjects = {paperBox(305, 175).onFloor(), metalPlate(382, 224), metalPlate(204, 145),
                          shortMetalPlate(288, 199).flat(), shortMetalPlate(288, 263).flat(),
                          movingPlate(124, 137, {.axis = Axis::Y, .minBound = 80, .maxBound = 240, .speed = 7}),
                          rotatingBar(344, 95, {337, 83}).named("rotatingobj"),
                          seasonalTnt(306, 143, {.triggerName = "rotatingobj", .push = radialPush(800),
                                                 .sound = "Shotgun_Blast.mp3"})},
         .devils = {{273, 175}, {273, 239}},
         .variations = {.haunting = {.leftCat = true, .rightCat = true}, .skipCountY = 10}},
    };
    return levels;
}
// clang-format on

} // namespace quobble
