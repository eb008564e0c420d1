#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

namespace quobble {

/// What a table in the file lacks of the game's layout, which older versions of the game made.
struct Layout {
    /// Whether the file holds the table at all.
    bool made = false;
    /// The columns that it lacks, which the game adds.
    std::vector<std::string_view> lacking;
};

/// SQLite's names, and the words of its statements, are alike in either case of their ASCII letters.
std::string lowered(std::string_view text);
bool sameName(std::string_view name, std::string_view other);

/// Compares the schema in the file with the one the game makes: the table `levelInfo` alone, of the game's columns,
/// each declared as the game declares it, with nothing added. Anything else, a view, a trigger, an index, another
/// table, or a column, a constraint or an option of its own, throws SQLite::Exception with SQLITE_CORRUPT, as a damaged
/// file does; so does a table without the level's number. Writes nothing.
Layout requireOwnShape(SQLite::Database& db);

/// What a table of any shape, or a view, that the file holds as `levelInfo` holds of the game's layout, so that its
/// rows can be read as they stand; nothing where it has no such table, or no level's number. Throws SQLite::Exception.
std::optional<Layout> layoutAsItIs(SQLite::Database& db);

/// Brings the table from any older layout, or from nothing, to the game's, and gives each value that play can't leave
/// in a level's row the value of a new row, as `mendValues` does: a missing column of results is added, with 0 in
/// every row, and so is the mode, which the oldest table lacks, as the classic mode in every row. Writes only what must
/// change. The rows that a level lacks are the results' to write, with what the game holds of it. Says what it put
/// right, in a sentence for each column.
std::vector<std::string> completeLayout(SQLite::Database& db, const Layout& layout);

} // namespace quobble
