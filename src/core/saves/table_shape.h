#pragma once

#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace quobble {

/// Compares the schema in the file with the one the game makes: the table `levelInfo` alone, of the game's columns,
/// each declared as the game declares it, with nothing added. Anything else, a view, a trigger, an index, another
/// table, or a column, a constraint or an option of its own, throws SQLite::Exception with SQLITE_CORRUPT, as a damaged
/// file does. A missing column of results is added instead, with 0 in every row, and so is the mode, which the oldest
/// table lacks, as the classic mode in every row. Says in a sentence for each column of results which was added.
std::vector<std::string> requireOwnShape(SQLite::Database& db);

/// Brings the table from any older layout, or from nothing, to the game's, and gives each value that play can't leave
/// in a level's row the value of a new row, as `requireOwnShape` and `mendValues` do. Writes only what must change. The
/// rows that a level lacks are the results' to write, with what the game holds of it. Says what it put right.
std::vector<std::string> completeLayout(SQLite::Database& db);

} // namespace quobble
