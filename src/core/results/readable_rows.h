#pragma once

#include "core/results/table_rows.h"

#include <filesystem>
#include <optional>
#include <string>

// What the game can still read of a table that it sets aside, as damaged or of a shape that it doesn't make.
namespace quobble {

/// The rows that could be read of such a file, and how far the reading came.
struct ReadableRows {
    Rows rows;
    /// Of the game's levels that the file held, how many have rows that could not be read, or not whole.
    int lostLevels = 0;
    /// Why the game stopped reading it before its end, where another program made it too slow or too large to read.
    std::optional<std::string> stopped;

    /// What the line that sets the file aside says of its rows, where it says anything.
    std::string said() const;
};

/// Every row of the file, read as it stands, whose bytes are in it. A table is read twice: from its pages as SQLite
/// lays them out, without SQLite, so that a damaged page, or one that a cut took, takes only the rows that lie on it,
/// and a row is taken only where its cell lies wholly in the file; and by SQLite itself, row by row, by the rows'
/// numbers, which never reads a byte that the file lacks. Each row that SQLite reads stands as SQLite reads it, and the
/// pages give the rows that it can't reach. A view, or a table without the rows' numbers, is read by SQLite in one go,
/// as far as it reads. However another program made the file, the reading ends within about a second and a few MiB, and
/// keeps what it read by then.
ReadableRows readableRows(const std::filesystem::path& file);

} // namespace quobble
