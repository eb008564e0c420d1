/*
 * Merges two rows of a level value by value, and clamps a row to the ranges of the table's
 * columns. Both functions change their own copy of the row and return it.
 */
#include "core/saves/level_info.h"

#include "core/saves/level_table.h"

#include <algorithm>

namespace quobble {

using std::chrono::seconds;
using namespace std::chrono_literals;

// Merging the same row in again changes nothing. Best times of 0, 50 and 42 seconds come to 42, in
// whatever order they are merged.
LevelInfo atLeastBoth(LevelInfo row, const LevelInfo& other) {
    row.totalRetry = std::max(row.totalRetry, other.totalRetry);
    row.levelScore = std::max(row.levelScore, other.levelScore);
    row.totalStar = std::max(row.totalStar, other.totalStar);
    row.levelTime = std::max(row.levelTime, other.levelTime);
    // 0 is "never completed".
    if (other.levelBestTime > 0s && (row.levelBestTime <= 0s || other.levelBestTime < row.levelBestTime))
        row.levelBestTime = other.levelBestTime;
    return row;
}

// A negative best time becomes 0, and so reads as never completed.
LevelInfo inRanges(LevelInfo row) {
    const auto kept = [](auto value, const ResultColumn& column) {
        return std::clamp<decltype(value)>(value, 0, static_cast<decltype(value)>(column.most));
    };
    row.totalRetry = kept(row.totalRetry, startsColumn);
    row.levelScore = kept(row.levelScore, bestScoreColumn);
    row.totalStar = kept(row.totalStar, bestStarsColumn);
    row.levelTime = seconds{kept(row.levelTime.count(), timePlayedColumn)};
    row.levelBestTime = seconds{kept(row.levelBestTime.count(), bestTimeColumn)};
    return row;
}

} // namespace quobble
