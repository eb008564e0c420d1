#pragma once

#include "core/results/level_info.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

// What a damaged table of results holds, found without the game's own reading of it: SQLite's read of each row by
// its number, and the leaves of the table's tree that the damage left whole, read as the file's format lays them out.
namespace quobble {

using Bytes = std::vector<std::uint8_t>;
using LevelRows = std::map<LevelKey, LevelInfo>;

/// One row of a level, by its number.
struct NumberedLevel {
    LevelKey level;
    LevelInfo values;
};
using RowsByNumber = std::map<std::int64_t, NumberedLevel>;

/// Makes the game's own table of every level of every mode, each with values of its own, in pages of `pageSize` bytes.
void makeEveryLevel(const std::filesystem::path& file, int pageSize);

/// The rows of the game's levels that plain SQLite reads of the file by each of `numbers`, each in a statement of its
/// own; a number that it fails on gives no row.
RowsByNumber readByEachNumber(const std::filesystem::path& file, const std::vector<std::int64_t>& numbers);

/// Each level's row, two rows of one level together as the game takes them.
LevelRows byLevel(const RowsByNumber& rows);

/// Of a file's table whose tree has `root`, each leaf's page with the numbers of the rows that it holds.
std::map<std::uint32_t, std::vector<std::int64_t>> leavesOf(const Bytes& file, std::uint32_t root);

/// How a reading of a damaged file compares with what it holds.
struct Comparison {
    /// Levels that SQLite reads, or that a whole leaf holds, which the reading lacks or gives other values of.
    int missedOfSqlite = 0;
    int missedOfLeaves = 0;
    /// Levels that the reading gives with values that neither SQLite's read nor the file before its damage gives.
    int foreign = 0;
};
Comparison compare(const LevelRows& read, const LevelRows& bySqlite, const LevelRows& onWholeLeaves,
                   const LevelRows& before);

/// The game's own table of every level before any damage, with what SQLite and its leaves give of it.
struct Undamaged {
    Bytes bytes;
    std::size_t pageSize = 0;
    std::vector<std::int64_t> numbers;
    std::map<std::uint32_t, std::vector<std::int64_t>> leaves;
    RowsByNumber rows;
};
/// Makes it in `file`, in pages of `pageSize` bytes.
Undamaged undamaged(const std::filesystem::path& file, int pageSize);

/// What the game's reading gives of a file of that table damaged in its page `page` (from 1) alone, beside SQLite's
/// read of each row by its number and the rows of the leaves that the damage left whole: those of a page other than
/// the first, whose damage the header and the schema may not survive.
struct DamagedReading {
    LevelRows read;
    LevelRows bySqlite;
    LevelRows onWholeLeaves;
    Comparison comparison;
};
DamagedReading readDamaged(const Undamaged& table, const std::filesystem::path& file, std::size_t page);

} // namespace quobble
