#include "core/results/table_file.h"

#include "core/results/table_guard.h"
#include "core/saves/safe_file.h"
#include "core/saves/saved_text.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace quobble {

namespace fs = std::filesystem;

namespace {

/// Nothing stands there to be left as it is.
[[noreturn]] void refuseWithoutFolder(const fs::path& path) {
    throw UnreadableSave(fmt::format("can't make {}, as its folder is gone", path.string()));
}

/// Missing, or a regular file that may be read and written. Nothing is opened: SQLite's locks on a file are all let go
/// when any descriptor of it in the process closes, and a pipe or a device is never even looked into.
void requireUsableFile(const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return;
        if (errno == ENOTDIR)
            refuseWithoutFolder(path);
        refuseSave(path, std::strerror(errno));
    }
    // A link would have the table, or its log, written where the player never put it.
    if (S_ISLNK(status.st_mode))
        refuseSave(path, "it is a symbolic link");
    if (S_ISDIR(status.st_mode))
        refuseSave(path, "it is a directory");
    if (!S_ISREG(status.st_mode))
        refuseSave(path, "it is not a regular file");
    if (access(path.c_str(), R_OK) != 0)
        refuseSave(path, std::strerror(errno));
    // A table that opens only for reading would lose every result, one statement after another.
    if (access(path.c_str(), W_OK) != 0)
        refuseSave(path, std::strerror(errno), "write");
}

/// SQLite refuses a link anywhere in the path, and the directory that the player chose may well be reached through one.
fs::path withDirectoryResolved(const fs::path& path) {
    std::error_code error;
    const fs::path directory = fs::canonical(folderOf(path), error);
    return error ? path : directory / path.filename();
}

/// A path as a URI names it: every byte that could end the name or start its parameters is written as a number.
std::string asUri(const fs::path& path) {
    std::string uri = "file:";
    for (const char character : path.native()) {
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) != 0 || std::string_view("/-._~").find(character) != std::string_view::npos)
            uri += character;
        else
            uri += fmt::format("%{:02X}", byte);
    }
    return uri;
}

/// Refuses whatever the body of a trigger or a view would do. Those are another program's SQL, which would run in the
/// game's connection wherever a statement of the game's touches their table; the check of the table's shape refuses
/// such a table before any use reads or writes it, and this keeps a check that comes too late, or is missed, from
/// running any of it all the same.
int refuseTriggersAndViews(void* /*unused*/, int /*action*/, const char* /*detail*/, const char* /*more*/,
                           const char* /*database*/, const char* triggerOrView) {
    return triggerOrView == nullptr ? SQLITE_OK : SQLITE_DENY;
}

} // namespace

void requireUsableTable(const fs::path& path) {
    requireUsableFile(path);
    for (const std::string_view ending : tableCompanions)
        requireUsableFile(withEnding(path, ending));
}

std::unique_ptr<SQLite::Database> openTable(const fs::path& path, int busyTimeoutMs) {
    requireUsableTable(path);
    // SQLite's own VFS reads a file of one byte as an empty one, as a file system of another system may leave that
    // byte in a table that SQLite has just made, and makes its table over it: none of the game's is ever so.
    std::error_code unseen;
    if (fs::file_size(path, unseen) == 1)
        throw SQLite::Exception("file is not a database", SQLITE_NOTADB);
    std::unique_ptr<SQLite::Database> db;
    try {
        db = std::make_unique<SQLite::Database>(withDirectoryResolved(path).string(),
                                                SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                                                busyTimeoutMs, guardedVfs());
    } catch (const SQLite::Exception& error) {
        // Without the table the game would play on and keep no result. Where none stands, none is left as it is.
        if (!standsAt(path)) {
            std::error_code unseen;
            if (!fs::is_directory(folderOf(path), unseen))
                refuseWithoutFolder(path);
            throw UnreadableSave(fmt::format("can't make {}: {}", path.string(), error.what()));
        }
        refuseSave(path, error.what());
    }
    // Before the first statement reads the schema: what another program put there runs no function that reaches
    // outside the table, and no statement may write the file's record of its schema, or its pages, directly.
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_set_authorizer(db->getHandle(), refuseTriggersAndViews, nullptr);
    return db;
}

std::unique_ptr<SQLite::Database> openAsItStands(const fs::path& path) {
    // Read as it stands: as a file that nothing changes, SQLite takes no lock and reads no journal or log beside it.
    // The game's VFS gives it the file with the log's committed pages over its own, as SQLite reads a log.
    auto db = std::make_unique<SQLite::Database>(
        asUri(withDirectoryResolved(path)) + "?immutable=1&" + withLogParameter + "=1",
        SQLite::OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, 0, guardedVfs());
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    return db;
}

void requireWhole(SQLite::Database& db) {
    // The first thing amiss is enough to tell, and stops the check there.
    std::string found = db.execAndGet("PRAGMA quick_check(1)").getString();
    if (found == "ok")
        return;
    if (std::optional<std::string> refusal = refusalOf(db))
        throw SQLite::Exception(*refusal, SQLITE_CORRUPT);
    // SQLite names the database first, which is always the one file.
    constexpr std::string_view ofMain = "*** in database main ***\n";
    if (found.starts_with(ofMain))
        found.erase(0, ofMain.size());
    throw SQLite::Exception(fmt::format("SQLite's check of it finds: {}", found), SQLITE_CORRUPT);
}

void setPace(SQLite::Database& db, Pace pace) {
    db.setBusyTimeout(pace.busyTimeoutMs);
    // Every commit waits for the disk: without it a power cut could leave the table damaged. The journal's deletion is
    // what commits a write, and only a durable one waits for the folder to have it on the disk too.
    db.exec(pace.durable ? "PRAGMA synchronous = EXTRA" : "PRAGMA synchronous = FULL");
}

void leaveInJournalMode(SQLite::Database& db) {
    try {
        db.setBusyTimeout(0);
        db.exec("PRAGMA journal_mode = DELETE");
    } catch (const SQLite::Exception&) {
        // Another program has it open in the log's mode, or holds it: the next use tries again.
    }
}

bool meansDamage(const SQLite::Exception& error) {
    return error.getErrorCode() == SQLITE_NOTADB || error.getErrorCode() == SQLITE_CORRUPT || meansRefused(error);
}

bool meansBusy(const SQLite::Exception& error) {
    return error.getErrorCode() == SQLITE_BUSY || error.getErrorCode() == SQLITE_LOCKED;
}

} // namespace quobble
