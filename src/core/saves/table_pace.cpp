#include "core/saves/table_pace.h"

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <sqlite3.h>

namespace quobble {

Pace::Pace(SQLite::Database& db, int busyTimeoutMs, bool synced)
    : db_(db), usualSync_(db.execAndGet("PRAGMA synchronous").getInt()) {
    db_.setBusyTimeout(busyTimeoutMs);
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
