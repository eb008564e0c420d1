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

} // namespace quobble
