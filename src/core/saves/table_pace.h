#pragma once

#include <optional>

namespace SQLite {
class Database;
}

// How the game's connection to the table of results waits: for another program's lock, and for the disk.
namespace quobble {

/// How long the connection waits for another program that is writing the file, unless a pace says otherwise.
inline constexpr int usualBusyTimeoutMs = 250;

/// How long the connection waits for another program, and whether each commit waits for the disk, while this lives.
/// The usual pace comes back at the end of the scope, or at once where the pace can't be set, which throws
/// SQLite::Exception.
class Pace {
public:
    Pace(SQLite::Database& db, int busyTimeoutMs, bool synced);
    Pace(const Pace&) = delete;
    Pace& operator=(const Pace&) = delete;
    ~Pace();

private:
    void restore();

    SQLite::Database& db_;
    /// As `PRAGMA synchronous` gives it: with a log, commits needn't wait for the disk, and without one they must.
    /// Nothing until it has been read.
    std::optional<int> usualSync_;
};

} // namespace quobble
