#pragma once

#include "levels/common/level_object.h"

#include <vector>

namespace quobble {

struct DevilPlace {
    float x = 0;
    float y = 0;
    float rotation = 0;
};

/// Holds a place in `scoringBoxes` with no box in it.
inline constexpr int noBox = 0;

/// All that makes one level differ from the next. `Variations` is what its template lets a level change.
template <class Variations>
struct LevelRecord {
    /// Within its mode.
    int number = 0;
    /// Without the bonus, the stars measure 1000 points for each ball left against this.
    int starTargetScore = 0;
    /// A win with no more shots than this earns the bonus and three stars.
    int bonusShotLimit = 0;
    int ballCount = 0;
    std::vector<LevelObject> levelObjects;
    /// Places in `levelObjects`, counted from 1. Their order decides the combo multiplier.
    std::vector<int> scoringBoxes;
    /// One or two. Each has to touch the floor.
    std::vector<DevilPlace> devils;
    Variations variations;
};

} // namespace quobble
