#pragma once

#include "core/results/level_info.h"
#include "core/results/level_table.h"
#include "core/results/table_shape.h"

#include <map>
#include <string>
#include <string_view>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

// The rows of the table of results as the game reads and writes them, a level at a time.
namespace quobble {

using Rows = std::map<LevelKey, LevelInfo>;

/// Each of the game's levels that the table holds, once: a level that has two rows counts once, each value at its best,
/// and a value that play can't leave reads as 0. Rows of no level of this game, which a later version may have left,
/// are left out. A table of an older layout is read as the game completes it, before anything is written into it, so
/// that a disk that can't take that write still lets the game read it.
Rows readRows(SQLite::Database& db, const Layout& layout);
/// Reads them as `readRows` does into `rows`, which keeps those read before a statement fails.
void readRowsInto(Rows& rows, SQLite::Database& db, const Layout& layout);

/// The columns of a level's row: its mode, its number, and its results in the order of `resultColumns`, each 0 where
/// it holds what play can't leave there.
std::string levelRowColumns();
/// The rows of a table of `layout`, with every column that it lacks as its completion gives it, each after what
/// `before` selects, and those alone that `where` (" WHERE ...") keeps.
std::string completedRows(const Layout& layout, std::string_view before = "", std::string_view where = "");

/// Adds a row of the level, with its results in the order of `resultColumns`, each in its column's range, to those of
/// its level.
void addLevelRow(Rows& rows, LevelKey level, const ResultValues& values);

/// Sets the level's rows to `row`, and makes its row where there is none, as after a reset or in the oldest layouts.
void writeRow(SQLite::Database& db, LevelKey level, const LevelInfo& row);

} // namespace quobble
