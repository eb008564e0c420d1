#pragma once

#include "core/game_mode.h"
#include "core/results/level_info.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

// The table of results as the game makes it, and what play can leave in each of its columns.
namespace quobble {

/// A column as the game declares it.
struct LevelColumn {
    std::string_view name;
    std::string_view type;
};

/// In their order in the file. Every one holds whole numbers.
inline constexpr std::array<LevelColumn, 8> levelColumns{{{"id", "INTEGER PRIMARY KEY"},
                                                          {"levelNo", "INTEGER"},
                                                          {"totalRetry", "INTEGER"},
                                                          {"levelScore", "INTEGER"},
                                                          {"levelTime", "INTEGER"},
                                                          {"levelBestTime", "INTEGER"},
                                                          {"totalStar", "smallint"},
                                                          {"GameMode", "INTEGER"}}};

/// As a line on stderr names it: "classic level 12".
std::string levelName(GameMode mode, int levelNo);

/// "CREATE TABLE IF NOT EXISTS levelInfo (...)", as every version of the game has made it.
std::string createLevelTable();

/// A column of results. Play leaves in it a whole number from 0 to `most`, and a new row holds 0.
struct ResultColumn {
    std::string_view name;
    std::int64_t most;
};

// Far more than play can take, and far from overflowing when the table's rows are summed.
inline constexpr std::int64_t largestSeconds = 1'000'000'000'000;
inline constexpr std::int64_t largestCount = 10'000'000;

inline constexpr ResultColumn startsColumn{"totalRetry", largestCount};
inline constexpr ResultColumn bestScoreColumn{"levelScore", largestCount};
inline constexpr ResultColumn bestStarsColumn{"totalStar", starsPerLevel};
inline constexpr ResultColumn timePlayedColumn{"levelTime", largestSeconds};
inline constexpr ResultColumn bestTimeColumn{"levelBestTime", largestSeconds};
inline constexpr std::array resultColumns{startsColumn, bestScoreColumn, bestStarsColumn, timePlayedColumn,
                                          bestTimeColumn};

/// A row's values, in the order of `resultColumns`.
using ResultValues = std::array<std::int64_t, resultColumns.size()>;
ResultValues valuesOf(const LevelInfo& row);
/// Within the columns' ranges, where the values are.
LevelInfo rowOf(const ResultValues& values);

/// SQL for the column where it holds what play can leave there, and for 0 where something else wrote it.
std::string inRange(ResultColumn column);
/// SQL that holds for a row of one of the game's levels. A later version of the game may have left others.
std::string isGameLevel();

/// Gives each value that play can't leave in a level's row the value of a new row. Says, in a sentence for each column,
/// which were put right.
std::vector<std::string> mendValues(SQLite::Database& db);

} // namespace quobble
