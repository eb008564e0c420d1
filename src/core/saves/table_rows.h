#pragma once

#include "core/saves/level_info.h"
#include "core/saves/table_shape.h"

#include <filesystem>
#include <map>

namespace SQLite {
class Database;
}

// The rows of the table of results as the game reads and writes them, a level at a time.
namespace quobble {

using Rows = std::map<LevelKey, LevelInfo>;

/// Each of the game's levels that the table holds, once: a level that has two rows counts once, each value at its best,
/// and a value that play can't leave reads as 0. Rows of no level of this game, which a later version may have left,
/// are left out. A table of an older layout is read as the game completes it, before anything is written into it, so
/// that a disk that can't take that write still lets the game read it.
Rows readRows(SQLite::Database& db, const Layout& layout);

/// Every row that can still be read, as `readRows` reads it, of a file that the game can't use as it is, which is read
/// as it stands: those read before SQLite meets damage, or before a view of another program's has run too long, are
/// kept. None where the file holds no table of results that can be read at all.
Rows readableRows(const std::filesystem::path& file);

/// Sets the level's rows to `row`, and makes its row where there is none, as after a reset or in the oldest layouts.
void writeRow(SQLite::Database& db, LevelKey level, const LevelInfo& row);

} // namespace quobble
