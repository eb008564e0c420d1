#include "core/saves/table_pace.h"

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <sqlite3.h>

namespace quobble {

Pace::Pace(SQLite::Database& db, int busyTimeoutMs, bool synced) : db_(db) {
    // On a fresh connection, even reading the setting loads the schema, which waits for another program's lock: the
    // pace's own wait comes first.
    db_.setBusyTimeout(busyTimeoutMs);
    try {
        usualSync_ = db_.execAndGet("PRAGMA synchronous").getInt();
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
    if (usualSync_)
        db_.tryExec(fmt::format("PRAGMA synchronous = {}", *usualSync_));
}

} // namespace quobble
