#include "core/saves/table_pace.h"

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <sqlite3.h>

namespace quobble {

Pace::Pace(SQLite::Database& db, int busyTimeoutMs, bool synced) : db_(db) {
    // Before the first statement, which may wait for another program.
    db_.setBusyTimeout(busyTimeoutMs);
    try {
        usualSync_ = db_.execAndGet("PRAGMA synchronous").getInt();
    } catch (const SQLite::Exception&) {
        sqlite3_busy_timeout(db_.getHandle(), usualBusyTimeoutMs);
        throw;
    }
    try {
        if (synced)
            db_.exec("PRAGMA synchronous = FULL");
    } catch (const SQLite::Exception&) {
        restore();
        throw;
    }
}

Pace::~Pace() {
    restore();
}

void Pace::restore() {
    sqlite3_busy_timeout(db_.getHandle(), usualBusyTimeoutMs);
    db_.tryExec(fmt::format("PRAGMA synchronous = {}", usualSync_));
}

} // namespace quobble
