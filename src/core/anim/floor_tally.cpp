/*
 * Counts newly fallen boxes into an attempt's tally, marking each so that the next call skips it.
 */
#include "core/anim/floor_tally.h"

#include <utility>

namespace quobble::anim {
namespace {

/// A box whose centre is further down than this lies on the floor.
constexpr float floorLevel = 271;

void count(BoxType type, FloorTally& tally) {
    switch (type) {
    case BoxType::Paper: ++tally.paper; break;
    case BoxType::Wood: ++tally.wood; break;
    case BoxType::Brick: ++tally.bricks; break;
    case BoxType::Metal: ++tally.metal; break;
    }
}

} // namespace

FloorTally boxFloorScore(std::span<ScoringBox> scoringBoxes, FloorTally tally) {
    bool countedOne = false;
    int place = 0;
    for (ScoringBox& box : scoringBoxes) {
        ++place;
        if (!box.node || box.floorFlag || box.node->y() <= floorLevel)
            continue;
        box.floorFlag = true;
        // The first box found only sets `countedOne`. Each later one sets the multiplier by its
        // place, where skipped boxes count too: places 1 and 2 give 2, places 1 and 3 give 3.
        if (std::exchange(countedOne, true))
            tally.multiplier = place > 2 ? 3 : 2;
        if (box.boxType)
            count(*box.boxType, tally);
    }
    return tally;
}

} // namespace quobble::anim
