#pragma once

#include "core/anim/constants.h"

#include <optional>
#include <span>

namespace quobble {

/// The boxes that an attempt has knocked to the floor, and the combo multiplier they have earned.
struct FloorTally {
    int multiplier = 1;
    int paper = 0;
    int wood = 0;
    int bricks = 0;
    int metal = 0;

    bool operator==(const FloorTally&) const = default;
};

/// One place in a level's list of boxes that can score. An empty one only holds its place.
struct ScoringBox {
    NodeRef<> node;
    /// A box of no type earns no points, but counts towards a combo.
    std::optional<BoxType> boxType;
    /// It has been counted, or stood on the floor from the start.
    bool floorFlag = false;
};

namespace anim {

/// Marks the boxes that have reached the floor since the last call, and returns `tally` with them added. Two or more
/// at once are a combo, whose multiplier goes by their places in the list.
[[nodiscard]] FloorTally boxFloorScore(std::span<ScoringBox> scoringBoxes, FloorTally tally);

} // namespace anim
} // namespace quobble
