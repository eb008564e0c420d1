#pragma once

#include "core/results/level_table.h"
#include "core/results/sqlite_bounds.h"
#include "sqlite_format/table_pages.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Which of a record's values are which of the game's columns, in a table of any shape that the file holds as
// `levelInfo`, so that its rows can be read from its pages as SQLite would read them.
namespace quobble {

/// How a record gives one of the game's columns.
struct StoredColumn {
    /// Its place among the record's values; nothing where it is the row's number, which the record doesn't hold.
    std::optional<std::size_t> at;
    /// What it reads as in a record that holds fewer values, as one written before the column was added: its default.
    StoredValue absent;
    /// Its type gives it SQLite's affinity for fractions, as which a whole number reads, or for texts, as which a
    /// number compares.
    bool readsAsReal = false;
    bool comparesAsText = false;
};

/// For each of the game's columns, in the order of `levelColumns`, how a record gives it; nothing where the table
/// lacks it.
using StoredLayout = std::array<std::optional<StoredColumn>, levelColumns.size()>;

/// The layout of the table that `createTable` makes, as SQLite itself reads that statement, in a connection of its own
/// in memory that reaches no file and reads within `bounds`. Nothing of the statement runs but the creation of that one
/// table: anything else, or more, is refused before it runs. Nothing where its rows can't be read from the pages as
/// they stand: a statement that is not one creation of the ordinary table `levelInfo`, a table without the rows'
/// numbers, one whose columns are computed, or one without the level's number. Of the game's columns, a default reads
/// as SQLite reads it in a record that lacks the column, and as a null where a bound stops its working out. Throws
/// SQLite::Exception where a bound of the reading is reached.
std::optional<StoredLayout> storedLayout(std::string_view createTable, SqliteBounds& bounds);

/// The value of the column in the row, as SQLite would read it; nothing where it lies in what could not be read of a
/// cut record.
std::optional<StoredValue> valueIn(const StoredRow& row, const StoredColumn& column);

} // namespace quobble
