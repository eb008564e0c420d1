#pragma once

#include "core/game_mode.h"

#include <chrono>
#include <compare>

// A level's results as the game counts them, which the table stores a row a level, and the rule by which two counts of
// one level come together.
namespace quobble {

/// A level of one of the modes.
struct LevelKey {
    GameMode mode = GameMode::Classic;
    /// Counted from 1 in its mode.
    int levelNo = 0;

    auto operator<=>(const LevelKey&) const = default;
};

/// One level's row.
struct LevelInfo {
    /// How often it was started.
    int totalRetry = 0;
    // The best of each, not necessarily from one attempt.
    int levelScore = 0;
    int totalStar = 0;
    /// Summed over all attempts.
    std::chrono::seconds levelTime{};
    /// 0 until it is completed.
    std::chrono::seconds levelBestTime{};

    bool operator==(const LevelInfo&) const = default;
};

/// Each value the higher, and the best time the shorter of the two that there are. Every count of a level that the game
/// merges, a duplicate row, a result that waits or one already in the table, comes together by this rule alone.
LevelInfo atLeastBoth(LevelInfo row, const LevelInfo& other);

/// What play adds to a level's counts.
struct Added {
    int starts = 0;
    std::chrono::seconds time{};
};

/// The counts with `added` added, within the columns' ranges.
LevelInfo withAdded(LevelInfo row, const Added& added);

/// One record of play: the level must hold at least `atLeast`, with `added` added to its counts.
struct PlayRecord {
    LevelKey level;
    LevelInfo atLeast;
    Added added;
};

/// The row as the screens count it once the record is kept, whoever keeps it: the loop counts by it the records that
/// the writer has not kept yet.
LevelInfo afterRecord(const LevelInfo& row, const PlayRecord& record);

/// Each value brought into its column's range, which is what a read of the table accepts.
LevelInfo inRanges(LevelInfo row);

} // namespace quobble
