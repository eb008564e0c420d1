#include "core/saves/readable_rows.h"

#include "core/game_mode.h"
#include "core/saves/lacking_bytes.h"
#include "core/saves/level_table.h"
#include "core/saves/table_file.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <numeric>

namespace quobble {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// However another program made the file, the game reads it for no longer than this.
constexpr Clock::duration readingTime = 1s;
/// Far longer than any value in the game's rows, or any statement of a schema that a person writes, and short enough
/// that no function of another program's view takes long over one.
constexpr int longestValue = 64 * 1024;
constexpr int longestPattern = 1000;
/// Many times what the game's statements and a view that a person writes take.
constexpr int mostInstructions = 100'000;
/// What SQLite may take, beyond what it holds already, while the file is read.
constexpr sqlite3_int64 readingMemory = 16LL * 1024 * 1024;
/// Parts of the rows' numbers that read nothing, one after another, after which the rest can't be reached: a few
/// milliseconds of reading, and far more than the pages of the game's own table take.
constexpr int mostFruitlessSpans = 1024;
/// How often SQLite asks whether the reading has taken too long, in its own steps.
constexpr int stepsBetweenLooks = 1000;

/// SQLite's memory is bounded for the whole process while the file is read, which the writer's thread alone uses
/// SQLite for meanwhile: no connection has a bound of its own.
class MemoryBound {
public:
    MemoryBound() : before_(sqlite3_hard_heap_limit64(-1)) {
        const sqlite3_int64 bound = sqlite3_memory_used() + readingMemory;
        if (before_ <= 0 || bound < before_)
            sqlite3_hard_heap_limit64(bound);
    }
    MemoryBound(const MemoryBound&) = delete;
    MemoryBound& operator=(const MemoryBound&) = delete;
    ~MemoryBound() { sqlite3_hard_heap_limit64(std::max<sqlite3_int64>(before_, 0)); }

private:
    sqlite3_int64 before_;
};

/// Why another program's file is read no further, where the error is one of the reading's bounds.
std::optional<std::string> boundReached(const SQLite::Exception& error) {
    switch (error.getErrorCode()) {
    case SQLITE_INTERRUPT: return "reading it took more than a second";
    case SQLITE_NOMEM: return "reading it took more memory than a table of results needs";
    case SQLITE_TOOBIG: return "it holds a value far longer than any of a table of results";
    default: return std::nullopt;
    }
}

/// The rows' numbers from `from` to `to`, both included.
struct Span {
    std::int64_t from;
    std::int64_t to;
};

/// Where a span that can't be read from either end is taken apart: the first number of its upper part. SQLite numbers
/// the rows that it is given from 1 up, so a span that is wide for its distance from 1 is taken apart at doubling
/// distances from there, and pages near the rows come first; any other is halved.
std::int64_t splitPoint(const Span& span) {
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    if (span.from <= 0 && span.to > 0)
        return 1;
    if (span.from > 0 && span.to / 2 >= span.from)
        return span.from * 2;
    if (span.to == 0)
        return 0;
    if (span.to < 0 && span.to > least / 2 && span.from <= span.to * 2)
        return span.to * 2 + 1;
    return std::midpoint(span.from, span.to) + 1;
}

/// One reading of the file, which reads the bytes that it lacks as `lacking` has them.
class Reading {
public:
    Reading(const std::filesystem::path& file, LackingBytes lacking) : db_(openAsItStands(file, lacking)) {
        sqlite3* handle = db_->getHandle();
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, longestValue);
        sqlite3_limit(handle, SQLITE_LIMIT_SQL_LENGTH, longestValue);
        sqlite3_limit(handle, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, longestPattern);
        sqlite3_limit(handle, SQLITE_LIMIT_VDBE_OP, mostInstructions);
        sqlite3_progress_handler(
            handle, stepsBetweenLooks,
            [](void* until) { return Clock::now() > *static_cast<Clock::time_point*>(until) ? 1 : 0; }, &until_);
        // What a view of another program's sorts or gathers stays within the bound of memory, and off the disk.
        db_->exec("PRAGMA temp_store = MEMORY");
    }

    /// Whether the file is shorter than the pages that its header counts.
    bool lacksBytes() {
        sqlite3_file* file = nullptr;
        sqlite3_int64 size = 0;
        if (sqlite3_file_control(db_->getHandle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
            file == nullptr || file->pMethods == nullptr || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
            return false;
        const std::int64_t pages = db_->execAndGet("PRAGMA page_count").getInt64();
        return size < pages * db_->execAndGet("PRAGMA page_size").getInt64();
    }

    /// Of each level, what its rows hold as they stand in the file, to tell whether they read alike in two readings.
    using Digests = std::map<LevelKey, std::uint64_t>;

    /// Reads all that it can until `until`.
    ReadableRows read(Clock::time_point until) {
        until_ = until;
        try {
            if (const std::optional<Layout> layout = layoutAsItIs(*db_)) {
                if (const std::optional<std::string> rowid = rowidName()) {
                    readAround(*layout, *rowid);
                } else {
                    SQLite::Statement all(*db_,
                                          fmt::format("SELECT 0, {} FROM {}", readColumns(), completedRows(*layout)));
                    scan(all, std::nullopt);
                }
            }
        } catch (const SQLite::Exception& error) {
            read_.stopped = boundReached(error);
            read_.damaged = read_.damaged || !read_.stopped;
        }
        return read_;
    }

    const Digests& digests() const { return digests_; }

private:
    /// How far a read of a span came.
    struct Scanned {
        /// The number of the last row read.
        std::optional<std::int64_t> last;
        bool whole = false;
    };

    /// The name by which the table's rows' numbers are selected, where it has them and no column takes all of their
    /// names: a view, or a table without them, is read in one go.
    std::optional<std::string> rowidName() {
        if (db_->execAndGet("SELECT EXISTS (SELECT 1 FROM pragma_table_list('levelInfo') WHERE type = 'table' AND "
                            "NOT wr)")
                .getInt() == 0)
            return std::nullopt;
        SQLite::Statement taken(*db_, "SELECT EXISTS (SELECT 1 FROM pragma_table_xinfo('levelInfo') WHERE name = ?1 "
                                      "COLLATE NOCASE)");
        for (const std::string_view name : {"rowid", "_rowid_", "oid"}) {
            taken.tryReset();
            taken.bind(1, std::string(name));
            if (taken.executeStep() && taken.getColumn(0).getInt() == 0)
                return std::string(name);
        }
        return std::nullopt;
    }

    /// How many rows the pages of the table that SQLite can read hold, as its own statistics of the pages count them;
    /// nothing where they can't be counted, and then every span is read.
    std::optional<std::int64_t> reachableRows() {
        try {
            SQLite::Statement count(*db_, "SELECT sum(ncell) FROM dbstat WHERE name = (SELECT name FROM sqlite_schema "
                                          "WHERE type = 'table' AND name = 'levelInfo' COLLATE NOCASE) AND pagetype = "
                                          "'leaf'");
            if (count.executeStep() && !count.getColumn(0).isNull())
                return count.getColumn(0).getInt64();
        } catch (const SQLite::Exception& error) {
            if (boundReached(error))
                throw;
        }
        return std::nullopt;
    }

    /// Reads the rows, a span of their numbers at a time: where a page can't be read, the span is read from its other
    /// end, and what lies between is taken apart and read from the ends of its parts, until every row that the table's
    /// pages hold has been read, nothing is left to take apart, or many parts in a row have read nothing, as all of a
    /// table on one damaged page does.
    void readAround(const Layout& layout, const std::string& rowid) {
        const auto query = [&](std::string_view order, std::string_view where) {
            return SQLite::Statement(
                *db_, fmt::format("SELECT rowNumber, {} FROM {} ORDER BY rowNumber {}", readColumns(),
                                  completedRows(layout, fmt::format("{} AS rowNumber, ", rowid), where), order));
        };
        // First from either end of the table, where the reading needs no search among the rows' numbers, which a page
        // that lacks some of its rows throws off.
        SQLite::Statement first = query("ASC", "");
        const Scanned fromFirst = scan(first, std::nullopt);
        if (fromFirst.whole)
            return;
        SQLite::Statement last = query("DESC", "");
        const Scanned fromLast = scan(last, std::nullopt);
        if (fromLast.whole)
            return;
        Span between{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
        if (fromFirst.last == between.to || fromLast.last == between.from)
            return;
        if (fromFirst.last)
            between.from = *fromFirst.last + 1;
        if (fromLast.last)
            between.to = *fromLast.last - 1;
        if (between.from <= between.to) {
            const std::string within = fmt::format(" WHERE {} BETWEEN ?1 AND ?2", rowid);
            SQLite::Statement ahead = query("ASC", within);
            SQLite::Statement back = query("DESC", within);
            readSpans(between, ahead, back);
        }
    }

    /// Reads what lies between, with `ahead` and `back`, which read a span each way.
    void readSpans(const Span& between, SQLite::Statement& ahead, SQLite::Statement& back) {
        const std::optional<std::int64_t> reachable = reachableRows();
        std::deque<Span> unread{between};
        int fruitless = 0;
        while (!unread.empty() && (!reachable || rowsRead_ < *reachable) && fruitless < mostFruitlessSpans) {
            Span span = unread.front();
            unread.pop_front();
            const Scanned up = scan(ahead, span);
            if (up.whole || up.last == span.to)
                continue;
            if (up.last)
                span.from = *up.last + 1;
            const Scanned down = scan(back, span);
            if (down.whole || down.last == span.from)
                continue;
            if (down.last)
                span.to = *down.last - 1;
            fruitless = up.last || down.last ? 0 : fruitless + 1;
            if (span.from < span.to) {
                const std::int64_t upper = splitPoint(span);
                unread.push_back({span.from, upper - 1});
                unread.push_back({upper, span.to});
            }
        }
    }

    /// What a reading selects of each row, after its number: whether it is of one of the game's levels, its columns as
    /// `levelRowColumns` has them, and its values as they stand.
    static std::string readColumns() {
        std::string values = "quote(GameMode) || ' ' || quote(levelNo)";
        for (const ResultColumn column : resultColumns)
            values += fmt::format(" || ' ' || quote({})", column.name);
        return fmt::format("{}, {}, {}", isGameLevel(), levelRowColumns(), values);
    }

    /// Reads the rows of the span, or all where there is none, in the query's order, as far as the pages let it.
    Scanned scan(SQLite::Statement& query, const std::optional<Span>& span) {
        if (span) {
            query.tryReset();
            query.bind(1, span->from);
            query.bind(2, span->to);
        }
        Scanned scanned;
        try {
            while (query.executeStep()) {
                scanned.last = query.getColumn(0).getInt64();
                ++rowsRead_;
                if (query.getColumn(1).getInt() == 0)
                    continue;
                const LevelKey level = addLevelRow(read_.rows, query, 2);
                // Added, so that the sum doesn't hang on the order of the rows.
                digests_[level] += std::hash<std::string>{}(query.getColumn(rawColumn).getString());
            }
            scanned.whole = true;
        } catch (const SQLite::Exception& error) {
            if (boundReached(error))
                throw;
            read_.damaged = true;
        }
        return scanned;
    }

    /// After the row's number, whether it is of a level, and its `levelRowColumns`.
    static constexpr int rawColumn = 2 + 2 + static_cast<int>(resultColumns.size());

    std::unique_ptr<SQLite::Database> db_;
    Clock::time_point until_ = Clock::now();
    Digests digests_;
    ReadableRows read_;
    std::int64_t rowsRead_ = 0;
};

int gameLevels() {
    int levels = 0;
    for (const GameMode mode : allModes)
        levels += levelCount(mode);
    return levels;
}

} // namespace

std::string ReadableRows::said() const {
    if (rows.empty())
        return stopped ? fmt::format("no result could be read from it, as {}", *stopped)
                       : "no result can be read from it";
    std::string said;
    const int unread = gameLevels() - static_cast<int>(rows.size());
    if (damaged && unread > 0)
        said = fmt::format("the rows of {} levels could not be read from it", unread);
    if (stopped)
        said += fmt::format("{}the game read it only in part, as {}", said.empty() ? "" : "; ", *stopped);
    return said;
}

ReadableRows readableRows(const std::filesystem::path& file) {
    const MemoryBound memory;
    const Clock::time_point start = Clock::now();
    try {
        Reading reading(file, LackingBytes::AsZeros);
        if (!reading.lacksBytes())
            return reading.read(start + readingTime);
        // A row that reads alike whether the bytes that the file lacks are zeros or ones lies wholly in the file.
        ReadableRows asZeros = reading.read(start + readingTime / 2);
        Reading onesReading(file, LackingBytes::AsOnes);
        const ReadableRows asOnes = onesReading.read(start + readingTime);
        std::erase_if(asZeros.rows, [&](const auto& level) {
            const auto found = onesReading.digests().find(level.first);
            return found == onesReading.digests().end() || found->second != reading.digests().at(level.first) ||
                   asOnes.rows.at(level.first) != level.second;
        });
        asZeros.damaged = true;
        if (!asZeros.stopped)
            asZeros.stopped = asOnes.stopped;
        return asZeros;
    } catch (const SQLite::Exception& error) {
        // Not even its pages' count can be read.
        return {.damaged = true, .stopped = boundReached(error)};
    }
}

} // namespace quobble
