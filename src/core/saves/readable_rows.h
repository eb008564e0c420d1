#pragma once

#include "core/saves/table_rows.h"

#include <filesystem>
#include <optional>
#include <string>

// What the game can still read of a table that it sets aside, as damaged or of a shape that it doesn't make.
namespace quobble {

/// The rows that could be read of such a file, and how far the reading came.
struct ReadableRows {
    Rows rows;
    /// Some of its rows could not be read, or not whole.
    bool damaged = false;
    /// Why the game stopped reading it before its end, where another program made it too slow or too large to read.
    std::optional<std::string> stopped;

    /// What the line that sets the file aside says of its rows, where it says anything.
    std::string said() const;
};

/// Every row that SQLite can still reach of the file, read as it stands, as `readRows` reads the rows of a table:
/// around each page that can't be read, by the rows' numbers where the table has them, and of a file that lacks bytes
/// of its pages, only the rows that lie wholly in it. However another program made the file, the reading ends within
/// about a second and a few MiB of SQLite's memory, and keeps what it read by then.
ReadableRows readableRows(const std::filesystem::path& file);

} // namespace quobble
