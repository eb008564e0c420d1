#include "core/saves/table_connection.h"

#include "core/game_mode.h"
#include "core/saves/level_table.h"
#include "core/saves/safe_file.h"
#include "core/saves/table_file.h"
#include "core/saves/table_pace.h"
#include "core/saves/table_shape.h"
#include "engine/log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

namespace quobble {

namespace fs = std::filesystem;
using SQLite::Database;

namespace {

void insertMissingRows(Database& db) {
    std::string results;
    std::string zeros;
    for (const ResultColumn column : resultColumns) {
        results += fmt::format(", {}", column.name);
        zeros += ", 0";
    }
    SQLite::Statement insert(db, fmt::format("INSERT INTO levelInfo (id, levelNo, GameMode{}) SELECT NULL, ?1, ?2{} "
                                             "WHERE NOT EXISTS (SELECT 1 FROM levelInfo WHERE levelNo = ?1 AND "
                                             "GameMode = ?2)",
                                             results, zeros));
    for (const GameMode mode : allModes) {
        for (int levelNo = 1; levelNo <= levelCount(mode); ++levelNo) {
            SQLite::bind(insert, levelNo, static_cast<int>(mode));
            insert.exec();
            insert.reset();
        }
    }
}

/// Goes by what the table holds and not by what the profile says of it, since either can be lost without the other.
/// Says what it put right.
std::vector<std::string> bringToCurrentLayout(Database& db) {
    // A deferred transaction that reads first would be refused its write at once, busy handler or not, whenever
    // another program has written meanwhile.
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
    // Before any statement that a trigger of another program's would answer.
    std::vector<std::string> mends = requireOwnShape(db);
    db.exec(createLevelTable());
    insertMissingRows(db);
    const std::vector<std::string> values = mendValues(db);
    mends.insert(mends.end(), values.begin(), values.end());
    transaction.commit();
    return mends;
}

fs::path companionOf(const fs::path& path, std::string_view ending) {
    return path.string() + std::string(ending);
}

} // namespace

TableConnection::TableConnection(fs::path path, OnLost onLost) : path_(std::move(path)), onLost_(std::move(onLost)) {}

TableConnection::~TableConnection() {
    close();
}

void TableConnection::requireUsable() const {
    requireUsableTable(path_);
}

bool TableConnection::isThere() const {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path_, ignored));
}

Database& TableConnection::use() {
    if (db_ && !isAtPath()) {
        std::error_code ignored;
        const fs::file_type there = fs::symlink_status(path_, ignored).type();
        closeMoved();
        onLost_(there == fs::file_type::not_found ? TableLoss::Deleted
                : there == fs::file_type::symlink ? TableLoss::Linked
                                                  : TableLoss::Replaced);
    }
    if (!db_) {
        db_ = openTable(path_, usualBusyTimeoutMs);
        logPending_ = true;
        complete_ = false;
        ownLog_.reset();
        ownIndex_.reset();
    }
    if (logPending_)
        turnOnLog();
    noteCompanions();
    return *db_;
}

bool TableConnection::isAtPath() const {
    if (!db_)
        return true;
    // SQLite compares the file that it has open with the one that the path leads to, which a link to the file itself
    // still is.
    int moved = 0;
    std::error_code ignored;
    return (sqlite3_file_control(db_->getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
            moved == 0) &&
           !fs::is_symlink(fs::symlink_status(path_, ignored));
}

void TableConnection::turnOnLog() {
    std::string mode;
    try {
        // Turning the log on needs every reader gone, and play waits for none.
        const Pace pace(*db_, 0, false);
        mode = db_->execAndGet("PRAGMA journal_mode = WAL").getString();
    } catch (const SQLite::Exception& error) {
        if (meansBusy(error))
            return;
        // A damaged file is left open, to be set aside with its log.
        if (!meansDamage(error))
            close();
        throw;
    }
    logPending_ = false;
    if (mode != "wal")
        return;
    // With a log a commit is atomic without waiting for the disk, so a level starts without a stall. Without one, as on
    // a file system that can't share the log's index, each commit waits for the disk. This is the usual pace, which a
    // pace of play would put back as it ends, so it is set outside one, and as it waits for nobody either: where it
    // can't be set yet, the next use tries again.
    sqlite3_busy_timeout(db_->getHandle(), 0);
    logPending_ = db_->tryExec("PRAGMA synchronous = NORMAL") != SQLITE_OK;
    sqlite3_busy_timeout(db_->getHandle(), usualBusyTimeoutMs);
}

std::optional<TableConnection::FileId> TableConnection::idOf(const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileId{.device = status.st_dev, .inode = status.st_ino};
}

void TableConnection::noteCompanions() {
    // SQLite makes them as the log is first used, beside the file that stands at the path then.
    if (logPending_ || (ownLog_ && ownIndex_) || !isAtPath())
        return;
    if (!ownLog_)
        ownLog_ = idOf(companionOf(path_, "-wal"));
    if (!ownIndex_)
        ownIndex_ = idOf(companionOf(path_, "-shm"));
}

void TableConnection::completeLayout() {
    const std::vector<std::string> mends = bringToCurrentLayout(*db_);
    complete_ = true;
    for (const std::string& mend : mends)
        reportProblem(path_.string() + ": " + mend);
}

void TableConnection::setAside(std::string_view reason) {
    // The log may hold the latest results, and goes with the file. Nothing of it is written into a damaged file.
    moveAside(path_, reason, tableCompanions);
    if (db_)
        sqlite3_db_config(db_->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db_.reset();
}

void TableConnection::close() {
    if (!db_)
        return;
    if (isAtPath())
        db_.reset();
    else
        closeMoved();
}

void TableConnection::closeMoved() {
    // SQLite writes no log into a file that has left its path when the connection closes, and leaves the log at the
    // path, where it would be read with the file that stands there now. So the log goes into its own file first,
    // wherever that is, and is emptied; without waiting for another program, which a reader of the old file may be.
    sqlite3_busy_timeout(db_->getHandle(), 0);
    const bool emptied =
        sqlite3_wal_checkpoint_v2(db_->getHandle(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
    db_.reset();
    if (!emptied)
        removeOwnCompanions();
}

void TableConnection::removeOwnCompanions() {
    // What the log still holds is the old file's, and the game holds every result of it. Another program's log and
    // index, put there with its own file, are left alone.
    for (const auto& [ending, own] : {std::pair{"-wal", ownLog_}, std::pair{"-shm", ownIndex_}}) {
        const fs::path companion = companionOf(path_, ending);
        if (own && idOf(companion) == own)
            deleteFile(companion);
    }
    ownLog_.reset();
    ownIndex_.reset();
}

} // namespace quobble
