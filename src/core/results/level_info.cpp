/*
 * Brings two counts of one level together by keeping the better of each value, and adds play on
 * top up to the columns' limits.
 */
#include "core/results/level_info.h"

#include "core/results/level_table.h"

#include <algorithm>
#include <cstdint>

namespace quobble {

using namespace std::chrono_literals;

LevelInfo withAdded(LevelInfo row, const Added& added) {
    // Added up in 64 bits, as an int could overflow before the limit applies: 9,999,998 starts and
    // 5 more give 10,000,000.
    row.totalRetry =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{row.totalRetry} + added.starts, startsColumn.most));
    row.levelTime = std::min(row.levelTime + added.time, std::chrono::seconds{timePlayedColumn.most});
    return row;
}

LevelInfo afterRecord(const LevelInfo& row, const PlayRecord& record) {
    // The floor comes first, then the sum: 50 s played and a finish of 30 s, whose floor for the
    // time played is 0, give 80 s.
    return withAdded(atLeastBoth(row, record.atLeast), record.added);
}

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

LevelInfo inRanges(LevelInfo row) {
    ResultValues values = valuesOf(row);
    for (std::size_t at = 0; at < values.size(); ++at)
        values[at] = std::clamp<std::int64_t>(values[at], 0, resultColumns[at].most);
    return rowOf(values);
}

} // namespace quobble
