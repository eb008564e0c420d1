#include "core/saves/progress_database.h"

#include "core/saves/level_table.h"
#include "core/saves/records.h"
#include "core/saves/safe_file.h"
#include "core/saves/saved_text.h"
#include "core/saves/table_file.h"
#include "core/saves/table_pace.h"
#include "core/saves/table_shape.h"
#include "core/saves/waiting_results.h"
#include "engine/log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace quobble {

using SQLite::Database;
using std::chrono::seconds;
using namespace std::chrono_literals;

namespace {

/// A reset is done whole or not at all, so it is worth a longer wait; but not so long that the game looks hung.
constexpr int resetBusyTimeoutMs = 3000;

int number(GameMode mode) {
    return static_cast<int>(mode);
}

SQLite::Statement statement(Database& db, const std::string& sql, auto... parameters) {
    SQLite::Statement prepared(db, sql);
    SQLite::bind(prepared, parameters...);
    return prepared;
}

/// Each of the game's levels that `condition` picks, once: a level that has two rows counts once, each value at its
/// best, and a value that play can't leave reads as 0.
std::map<LevelKey, LevelInfo> readRows(Database& db, const std::string& condition, auto... parameters) {
    std::map<LevelKey, LevelInfo> rows;
    SQLite::Statement query =
        statement(db,
                  fmt::format("SELECT GameMode, levelNo, {}, {}, {}, {}, {} FROM levelInfo WHERE {} AND {}",
                              inRange(startsColumn), inRange(bestScoreColumn), inRange(bestStarsColumn),
                              inRange(timePlayedColumn), inRange(bestTimeColumn), isGameLevel(), condition),
                  parameters...);
    while (query.executeStep()) {
        const LevelInfo row{.totalRetry = query.getColumn(2).getInt(),
                            .levelScore = query.getColumn(3).getInt(),
                            .totalStar = query.getColumn(4).getInt(),
                            .levelTime = seconds{query.getColumn(5).getInt64()},
                            .levelBestTime = seconds{query.getColumn(6).getInt64()}};
        const auto [place, isNew] =
            rows.try_emplace({GameMode{query.getColumn(0).getInt()}, query.getColumn(1).getInt()}, row);
        if (!isNew)
            place->second = atLeastBoth(place->second, row);
    }
    return rows;
}

/// Raises the level's row to what waits for it, and makes the row where there is none, as after a reset or in the
/// oldest layouts. What waits is in the table's ranges, and so is what comes of it.
void writeRow(Database& db, LevelKey level, const LevelInfo& waiting) {
    const auto stored = readRows(db, "GameMode = ?1 AND levelNo = ?2", number(level.first), level.second);
    const LevelInfo row = stored.empty() ? waiting : atLeastBoth(stored.begin()->second, waiting);
    const auto values = [&](const std::string& sql) {
        return statement(db, sql, number(level.first), level.second, row.totalRetry, row.levelScore, row.totalStar,
                         row.levelTime.count(), row.levelBestTime.count());
    };
    if (values("UPDATE levelInfo SET totalRetry = ?3, levelScore = ?4, totalStar = ?5, levelTime = ?6, "
               "levelBestTime = ?7 WHERE GameMode = ?1 AND levelNo = ?2")
            .exec() == 0) {
        values("INSERT INTO levelInfo (levelNo, totalRetry, levelScore, totalStar, levelTime, levelBestTime, GameMode) "
               "VALUES (?2, ?3, ?4, ?5, ?6, ?7, ?1)")
            .exec();
    }
}

void insertMissingRows(Database& db) {
    SQLite::Statement insert(db,
                             "INSERT INTO levelInfo (id, levelNo, totalRetry, levelScore, levelTime, levelBestTime, "
                             "totalStar, GameMode) SELECT NULL, ?1, 0, 0, 0, 0, 0, ?2 "
                             "WHERE NOT EXISTS (SELECT 1 FROM levelInfo WHERE levelNo = ?1 AND GameMode = ?2)");
    for (const GameMode mode : allModes) {
        for (int levelNo = 1; levelNo <= levelCount(mode); ++levelNo) {
            SQLite::bind(insert, levelNo, number(mode));
            insert.exec();
            insert.reset();
        }
    }
}

/// Goes by what the table holds and not by what the profile says of it, since either can be lost without the other.
/// Says what it put right.
std::vector<std::string> completeTable(Database& db) {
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

bool isMissing(const std::filesystem::path& path) {
    std::error_code ignored;
    return !std::filesystem::exists(path, ignored);
}

bool meansDamage(const SQLite::Exception& error) {
    return error.getErrorCode() == SQLITE_NOTADB || error.getErrorCode() == SQLITE_CORRUPT;
}

bool meansBusy(const SQLite::Exception& error) {
    return error.getErrorCode() == SQLITE_BUSY || error.getErrorCode() == SQLITE_LOCKED;
}

/// Whether the file that the connection has open is no longer the one at `path`: another program renamed a file over
/// it, or deleted it, or put a link in its place, even one to the file itself, which the game never writes through.
bool hasMoved(Database& db, const std::filesystem::path& path) {
    int moved = 0;
    std::error_code ignored;
    return (sqlite3_file_control(db.getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) ||
           std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored));
}

/// Within what a sum of the table gives.
int sumOf(std::int64_t value) {
    return static_cast<int>(std::min<std::int64_t>(value, largestSavedNumber));
}

} // namespace

ProgressDatabase::ProgressDatabase(const std::filesystem::path& directory)
    : path_(directory / "data.db"), waiting_(std::make_unique<WaitingResults>(directory / waitingResultsFile)) {}

ProgressDatabase::~ProgressDatabase() = default;

Database& ProgressDatabase::connection() {
    if (connection_ && hasMoved(*connection_, path_))
        closeMoved();
    if (!connection_) {
        connection_ = openTable(path_, usualBusyTimeoutMs);
        logPending_ = true;
        completed_ = false;
    }
    if (logPending_)
        keepLog();
    return *connection_;
}

void ProgressDatabase::keepLog() {
    std::string mode;
    try {
        // Turning the log on needs every reader gone, and play waits for none.
        const Pace pace(*connection_, 0, false);
        mode = connection_->execAndGet("PRAGMA journal_mode = WAL").getString();
    } catch (const SQLite::Exception& error) {
        if (meansBusy(error))
            return;
        // A damaged file is left open for `attempt` to move aside with its log.
        if (!meansDamage(error))
            connection_.reset();
        throw;
    }
    logPending_ = false;
    // With a log a commit is atomic without waiting for the disk, so a level starts without a stall. Without one, as on
    // a file system that can't share the log's index, each commit waits for the disk.
    if (mode == "wal")
        connection_->exec("PRAGMA synchronous = NORMAL");
}

void ProgressDatabase::closeMoved() {
    // What the log holds goes into the file that it belongs to, wherever that is now, and the log is left empty.
    connection_->tryExec("PRAGMA wal_checkpoint(TRUNCATE)");
    connection_.reset();
    if (!isMissing(path_)) {
        reportProblem(fmt::format("{} was replaced by another program; the results that the game writes from now on go "
                                  "into the file that stands there now",
                                  path_.string()));
        return;
    }
    // As a save that was deleted is written back whole.
    for (const auto& [level, row] : storedRows()) {
        if (row != LevelInfo{})
            waiting_->add(level, row);
    }
    reportProblem(fmt::format(
        "{} was deleted by another program; it is made anew with every result that the game holds", path_.string()));
}

bool ProgressDatabase::attempt(const std::function<void(Database&)>& work, const Trouble& onTrouble) {
    const auto trouble = [&onTrouble](const std::string& what, bool busy) {
        if (onTrouble)
            onTrouble(what, busy);
        else
            reportProblem(what);
    };
    try {
        work(connection());
        return true;
    } catch (const SQLite::Exception& error) {
        if (meansDamage(error)) {
            // The log may hold the latest results. It goes too, before the connection closes, which would delete it
            // by its name.
            moveAside(path_, error.what(), tableCompanions);
            forgetTable();
        } else {
            trouble(fmt::format("a statement on {} failed: {}", path_.string(), error.what()), meansBusy(error));
        }
    } catch (const UnreadableSave& problem) {
        // At the start such a file stops the game before anything is written. During play it can only be one that
        // another program put in the table's place, and what the game can't write there waits.
        if (!prepared_)
            throw;
        trouble(problem.what(), false);
    }
    return false;
}

void ProgressDatabase::forgetTable() {
    // A connection would go on writing to a file that has been deleted under it.
    connection_.reset();
    remember(Rows{});
}

void ProgressDatabase::requireReadable() const {
    requireUsableTable(path_);
}

bool ProgressDatabase::complete(int busyTimeout, const Trouble& onTrouble) {
    const bool wasThere = !isMissing(path_);
    const auto work = [this, busyTimeout](Database& db) {
        const Pace pace(db, busyTimeout, false);
        completeNow(db);
    };
    // A damaged file is moved aside, and the table made anew in its place.
    return attempt(work, onTrouble) || (wasThere && isMissing(path_) && attempt(work, onTrouble));
}

void ProgressDatabase::completeNow(Database& db) {
    const std::vector<std::string> mends = completeTable(db);
    completed_ = true;
    for (const std::string& mend : mends)
        reportProblem(path_.string() + ": " + mend);
}

bool ProgressDatabase::prepare() {
    const bool isFirst = !prepared_;
    bool busy = false;
    // A table that another program holds is completed at a later menu, and read now where it can be.
    const auto onTrouble = [this, &busy](const std::string& trouble, bool isBusy) {
        busy = isBusy;
        if (!isBusy && !trouble.empty())
            said_.report(trouble);
    };
    const bool completed = complete(isFirst ? usualBusyTimeoutMs : 0, onTrouble);
    // A table that is still to be completed, as the oldest layout, which lacks the mode, may not read yet: the trouble
    // was the completion's, and has been told.
    if (!stored_) {
        attempt([this](Database& db) { remember(readRows(db, "1")); },
                [&](const std::string& trouble, bool isBusy) { onTrouble(completed ? trouble : "", isBusy); });
    }
    prepared_ = true;
    // Played on, the game would show no result, and could count none. A table that can't be read for another reason
    // is read at the next chance.
    if (isFirst && !stored_ && busy)
        refuseSave(path_, "another program holds it, and keeps the game from reading it");
    return completed;
}

bool ProgressDatabase::clear() {
    // A table without rows is left alone, so that a reset that fails here always leaves rows behind.
    const std::optional<bool> holds = holdsRows();
    if (holds == false) {
        forgetResults();
        return true;
    }
    const bool cleared = attempt([](Database& db) {
        // Each commit reaches the disk before it returns.
        const Pace pace(db, resetBusyTimeoutMs, true);
        db.exec("DELETE FROM levelInfo");
    });
    // A damaged file is moved aside, and takes its rows with it.
    if (!cleared && !isMissing(path_))
        return false;
    forgetResults();
    return true;
}

void ProgressDatabase::forgetResults() {
    waiting_->drop();
    added_.clear();
    stored_ = Rows{};
}

std::optional<bool> ProgressDatabase::holdsRows() {
    // Opening a missing file would make one.
    if (isMissing(path_)) {
        connection_.reset();
        return false;
    }
    std::optional<bool> holds;
    attempt([&holds](Database& db) {
        holds = db.tableExists("levelInfo") && db.execAndGet("SELECT EXISTS (SELECT 1 FROM levelInfo)").getInt() != 0;
    });
    // A damaged file is moved aside, and takes its rows with it.
    if (!holds && isMissing(path_))
        return false;
    return holds;
}

void ProgressDatabase::remember(Rows rows) {
    stored_ = std::move(rows);
    // What play added meanwhile goes on top of what the table held.
    for (const auto& [level, added] : std::exchange(added_, {})) {
        const LevelInfo row = withAdded(this->level(level.first, level.second), added);
        waiting_->add(level, {.totalRetry = row.totalRetry, .levelTime = row.levelTime});
    }
}

const ProgressDatabase::Rows& ProgressDatabase::storedRows() const {
    static const Rows none;
    return stored_ ? *stored_ : none;
}

LevelInfo ProgressDatabase::storedLevel(LevelKey level) const {
    const Rows& stored = storedRows();
    const auto found = stored.find(level);
    return found == stored.end() ? LevelInfo{} : found->second;
}

LevelInfo ProgressDatabase::withAdded(LevelInfo row, const Added& added) {
    row.totalRetry =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{row.totalRetry} + added.starts, largestCount));
    row.levelTime = std::min(row.levelTime + added.time, seconds{largestSeconds});
    return row;
}

LevelInfo ProgressDatabase::level(GameMode mode, int levelNo) {
    const LevelKey key{mode, levelNo};
    const LevelInfo row = waiting_->merged(key, storedLevel(key));
    const auto added = added_.find(key);
    return added == added_.end() ? row : withAdded(row, added->second);
}

LevelTotals ProgressDatabase::sumOver(const std::function<bool(LevelKey, const LevelInfo&)>& counts) {
    std::set<LevelKey> levels;
    for (const auto& entry : storedRows())
        levels.insert(entry.first);
    for (const auto& entry : waiting_->rows())
        levels.insert(entry.first);
    for (const auto& entry : added_)
        levels.insert(entry.first);
    std::int64_t completed = 0;
    std::int64_t starts = 0;
    std::int64_t score = 0;
    std::int64_t stars = 0;
    seconds time{};
    for (const LevelKey& key : levels) {
        const LevelInfo row = level(key.first, key.second);
        if (!counts(key, row))
            continue;
        completed += row.levelBestTime > 0s ? 1 : 0;
        starts += row.totalRetry;
        score += row.levelScore;
        stars += row.totalStar;
        time += row.levelTime;
    }
    return {.completed = sumOf(completed),
            .starts = sumOf(starts),
            .score = sumOf(score),
            .stars = sumOf(stars),
            .time = time};
}

LevelTotals ProgressDatabase::totals(GameMode mode, int firstLevel, int lastLevel) {
    return sumOver([=](LevelKey level, const LevelInfo&) {
        return level.first == mode && level.second >= firstLevel && level.second <= lastLevel;
    });
}

LevelTotals ProgressDatabase::playedTotals(GameMode mode) {
    return sumOver([mode](LevelKey level, const LevelInfo& row) { return level.first == mode && row.totalRetry > 0; });
}

LevelTotals ProgressDatabase::playedTotals() {
    return sumOver([](LevelKey, const LevelInfo& row) { return row.totalRetry > 0; });
}

int ProgressDatabase::recordStart(GameMode mode, int levelNo) {
    record({mode, levelNo}, {}, {.starts = 1});
    return level(mode, levelNo).levelScore;
}

void ProgressDatabase::recordResult(GameMode mode, int levelNo, int score, int stars) {
    record({mode, levelNo}, {.levelScore = score, .totalStar = stars}, Added{});
}

void ProgressDatabase::recordTime(GameMode mode, int levelNo, seconds time) {
    record({mode, levelNo}, {}, {.time = time});
}

void ProgressDatabase::recordFinish(GameMode mode, int levelNo, int score, int stars, seconds time) {
    // A best time of 0 would read as "never completed".
    record({mode, levelNo}, {.levelScore = score, .totalStar = stars, .levelBestTime = std::max(time, 1s)},
           {.time = time}, true);
}

void ProgressDatabase::record(LevelKey level, LevelInfo atLeast, Added added, bool durable) {
    if (!stored_) {
        // Counts that nobody read yet can't be raised to: what play adds waits to be added to them.
        Added& sum = added_[level];
        sum.starts += added.starts;
        sum.time += added.time;
    } else {
        const LevelInfo row = withAdded(this->level(level.first, level.second), added);
        if (added.starts != 0)
            atLeast.totalRetry = row.totalRetry;
        if (added.time != 0s)
            atLeast.levelTime = row.levelTime;
    }
    waiting_->add(level, atLeast);
    write(durable);
}

void ProgressDatabase::takeUpWaiting() {
    waiting_->load();
}

void ProgressDatabase::writeWaiting() {
    write(false);
}

void ProgressDatabase::write(bool durable) {
    // Nothing is written before the start has found every file usable.
    if (!prepared_ || (waiting_->empty() && stored_ && completed_))
        return;
    std::string trouble;
    tableBusy_ = false;
    const bool written = attempt(
        [this, durable](Database& db) {
            // Play never waits for another program; and the file of what waits goes only once the table's write of
            // it is on the disk.
            const Pace pace(db, 0, durable || waiting_->onDisk());
            if (!completed_)
                completeNow(db);
            if (!stored_)
                remember(readRows(db, "1"));
            if (waiting_->empty())
                return;
            SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
            for (const auto& [level, row] : waiting_->rows())
                writeRow(db, level, row);
            transaction.commit();
        },
        [this, &trouble](const std::string& what, bool busy) {
            tableBusy_ = busy;
            trouble = what;
        });
    if (written) {
        for (const auto& [level, row] : waiting_->rows())
            (*stored_)[level] = atLeastBoth((*stored_)[level], row);
        waiting_->forget();
        said_.report(std::nullopt);
        return;
    }
    if (waiting_->empty()) {
        // Nothing waits yet: the table is read at the next chance.
        if (!tableBusy_ && !trouble.empty())
            said_.report(trouble);
        return;
    }
    if (!trouble.empty())
        said_.report(tableBusy_
                         ? fmt::format("{} is held by another program; the results that it can't take yet wait in {}, "
                                       "and go in as soon as it lets go",
                                       path_.string(), waitingResultsFile)
                         : fmt::format("{}; the results that it can't take wait in {}", trouble, waitingResultsFile));
    waiting_->keep();
}

void ProgressDatabase::retryWaiting() {
    if (tableBusy_ || !stored_ || !completed_)
        writeWaiting();
}

std::vector<std::filesystem::path> ProgressDatabase::flushAtExit() {
    writeWaiting();
    // What play added to counts that were never read is a step from them, which no file can keep.
    if (!added_.empty() || !waiting_->isKept())
        return {path_};
    return {};
}

std::optional<std::string> ProgressDatabase::waitingFingerprint() const {
    return waiting_->fingerprint();
}

bool ProgressDatabase::discardWaiting() {
    return waiting_->discard();
}

const std::filesystem::path& ProgressDatabase::waitingPath() const {
    return waiting_->path();
}

} // namespace quobble
