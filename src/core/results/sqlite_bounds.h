#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <sqlite3.h>

namespace SQLite {
class Database;
class Exception;
} // namespace SQLite

// What another program made can take without end to read, in time or in memory: the game reads it within bounds.
namespace quobble {

using ReadingClock = std::chrono::steady_clock;

/// However another program made the file, the game reads it for no longer than this.
inline constexpr ReadingClock::duration readingTime = std::chrono::seconds{1};

/// While it lives, SQLite's memory is bounded for the whole process at what it holds already and a few MiB: the
/// writer's thread alone uses SQLite meanwhile, and SQLite has no bound for one connection. The bound that stood before
/// comes back as it goes.
class MemoryBound {
public:
    MemoryBound();
    MemoryBound(const MemoryBound&) = delete;
    MemoryBound& operator=(const MemoryBound&) = delete;
    ~MemoryBound();

private:
    sqlite3_int64 before_;
};

/// The bounds of connections that read what another program made, until `until`: lengths of values and statements,
/// patterns, instructions, memory off the disk, and the functions whose one call can take far longer than a second,
/// which are refused. A collation that such a program named and the game lacks compares bytes, so that its rows still
/// read. It outlives every connection that it bounds.
class SqliteBounds {
public:
    /// `now` tells the time at each look, as the reading's clock does unless another is given.
    explicit SqliteBounds(
        ReadingClock::time_point until,
        std::function<ReadingClock::time_point()> now = [] { return ReadingClock::now(); })
        : until_(until), now_(std::move(now)) {}
    SqliteBounds(const SqliteBounds&) = delete;
    SqliteBounds& operator=(const SqliteBounds&) = delete;

    void bound(SQLite::Database& db);

    /// Why a bounded reading stopped, where the error is one of its bounds.
    std::optional<std::string> reached(const SQLite::Exception& error) const;

private:
    ReadingClock::time_point until_;
    std::function<ReadingClock::time_point()> now_;
    /// A statement used a function that is refused.
    bool refused_ = false;
};

} // namespace quobble
