#pragma once

#include "core/results/level_info.h"
#include "core/results/level_table.h"
#include "core/results/table_shape.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace SQLite {
class Database;
} // namespace SQLite

// SQLite's own reading of a damaged table, row by row, by the rows' numbers: where a page lies in its way, it still
// reaches every row that another path through the table's tree leads to.
namespace quobble {

class SqliteBounds;

/// A row as SQLite reads it.
struct NumberedRow {
    std::int64_t rowid = 0;
    /// Nothing where it is of no level of the game's.
    std::optional<LevelKey> level;
    /// Each in its column's range, in the order of `resultColumns`.
    ResultValues results{};
    /// How SQLite read it, in a table where it met a fault.
    enum class Read {
        /// By its number alone, or by a walk through a table that it read without a fault.
        ByNumber,
        /// By a walk, where its read by its number alone gives nothing: a walk may read a cell that a damaged pointer
        /// leads into.
        Walked,
        /// One of the rows of different values that SQLite reads of one number, by a walk or by the number: a cell
        /// that a damaged pointer leads into among them.
        Ambiguous,
    };
    Read read = Read::ByNumber;
};

/// The name by which the rows' numbers of the file's `levelInfo` are selected, where it is an ordinary table that has
/// them and some name of them is no column's: nothing for a view, or a table without them. Throws SQLite::Exception.
std::optional<std::string> rowNumberName(SQLite::Database& db);

/// Reads, with SQLite, every row of the table that it reaches, and hands each to `row` once: it walks the table from
/// either end, then around each page that it can't read, taking the numbers between apart and reading their parts from
/// their ends. Where a walk met no fault, its rows stand, with each number of `asked` (in ascending order, each once)
/// that it didn't meet, read by that number alone; otherwise each number that a walk met or `asked` holds is read by
/// that number alone, as a walk may read a cell that a damaged pointer leads into, and a walk's row is handed over
/// only where that read fails, or where the walks read rows of different values of that number. Whether it met a fault.
/// Throws SQLite::Exception where a bound of the reading, its time among them, is reached.
bool readByNumbers(SQLite::Database& db, const Layout& layout, const std::string& rowid,
                   std::span<const std::int64_t> asked, const SqliteBounds& bounds,
                   const std::function<void(const NumberedRow&)>& row);

} // namespace quobble
