#include "core/results/sqlite_bounds.h"

#include "core/results/table_shape.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace quobble {

namespace {

/// Far longer than any value in the game's rows, or any statement of a schema that a person writes, and short enough
/// that no function of another program's view takes long over one.
constexpr int longestValue = 64 * 1024;
constexpr int longestPattern = 1000;
/// Many times what the game's statements and a view that a person writes take.
constexpr int mostInstructions = 100'000;
/// What SQLite may take, beyond what it holds already, while the file is read.
constexpr sqlite3_int64 readingMemory = 16LL * 1024 * 1024;
/// How often SQLite asks whether the reading has taken too long, in its own steps.
constexpr int stepsBetweenLooks = 1000;

/// Functions that repeat their output as often as an argument says, within a single step of SQLite's, whatever the
/// bound of a value's length: printf's "%.*c" takes seconds over a count of a few hundred million.
constexpr std::array<std::string_view, 2> unboundedFunctions{"printf", "format"};

/// Compares the bytes alone, as SQLite's own binary collation does.
int compareBytes(void* /*unused*/, int length, const void* bytes, int otherLength, const void* otherBytes) {
    const int common = std::memcmp(bytes, otherBytes, static_cast<std::size_t>(std::min(length, otherLength)));
    return common != 0 ? common : length - otherLength;
}

} // namespace

MemoryBound::MemoryBound() : before_(sqlite3_hard_heap_limit64(-1)) {
    const sqlite3_int64 bound = sqlite3_memory_used() + readingMemory;
    if (before_ <= 0 || bound < before_)
        sqlite3_hard_heap_limit64(bound);
}

MemoryBound::~MemoryBound() {
    sqlite3_hard_heap_limit64(std::max<sqlite3_int64>(before_, 0));
}

void SqliteBounds::bound(SQLite::Database& db) {
    sqlite3* handle = db.getHandle();
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, longestValue);
    sqlite3_limit(handle, SQLITE_LIMIT_SQL_LENGTH, longestValue);
    sqlite3_limit(handle, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, longestPattern);
    sqlite3_limit(handle, SQLITE_LIMIT_VDBE_OP, mostInstructions);
    // The clock, not the steps: a step of another program's view may take any time.
    sqlite3_progress_handler(
        handle, stepsBetweenLooks,
        [](void* bounds) {
            const auto& self = *static_cast<SqliteBounds*>(bounds);
            return self.now_() > self.until_ ? 1 : 0;
        },
        this);
    sqlite3_set_authorizer(
        handle,
        [](void* bounds, int action, const char* /*table*/, const char* function, const char* /*database*/,
           const char* /*view*/) {
            if (action != SQLITE_FUNCTION || function == nullptr ||
                std::ranges::none_of(unboundedFunctions,
                                     [function](std::string_view name) { return sameName(name, function); }))
                return SQLITE_OK;
            static_cast<SqliteBounds*>(bounds)->refused_ = true;
            return SQLITE_DENY;
        },
        this);
    sqlite3_collation_needed(handle, nullptr, [](void* /*unused*/, sqlite3* db, int /*encoding*/, const char* name) {
        sqlite3_create_collation(db, name, SQLITE_UTF8, nullptr, compareBytes);
    });
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // What a view of another program's sorts or gathers stays within the bound of memory, and off the disk.
    db.exec("PRAGMA temp_store = MEMORY");
}

std::optional<std::string> SqliteBounds::reached(const SQLite::Exception& error) const {
    if (refused_)
        return "it makes its rows with a function that can take far longer than a second";
    switch (error.getErrorCode()) {
    case SQLITE_INTERRUPT: return "reading it took more than a second";
    case SQLITE_NOMEM: return "reading it took more memory than a table of results needs";
    case SQLITE_TOOBIG: return "it holds a value far longer than any of a table of results";
    default: return std::nullopt;
    }
}

} // namespace quobble
