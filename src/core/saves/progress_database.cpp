#include "core/saves/progress_database.h"

#include "core/saves/level_table.h"
#include "core/saves/records.h"
#include "core/saves/safe_file.h"
#include "core/saves/saved_text.h"
#include "core/saves/table_file.h"
#include "core/saves/table_shape.h"
#include "core/saves/waiting_results.h"
#include "engine/log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>

namespace quobble {

using SQLite::Database;
using std::chrono::seconds;
using namespace std::chrono_literals;

namespace {

/// How long to wait for another program that is writing the file.
constexpr int busyTimeoutMs = 250;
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

const std::string starts = inRange(startsColumn);
const std::string bestScore = inRange(bestScoreColumn);
const std::string bestStars = inRange(bestStarsColumn);
const std::string timePlayed = inRange(timePlayedColumn);
const std::string bestTime = inRange(bestTimeColumn);

/// What a row that waits raises each column to, ?3 to ?7 in the order of `LevelInfo`, which stays within the range that
/// a read accepts.
const std::string raiseToWaiting =
    fmt::format("totalRetry = max({}, {}), levelScore = max({}, {}), totalStar = max({}, {}), levelTime = max({}, {}), "
                "levelBestTime = CASE WHEN ?7 > 0 AND NOT {} BETWEEN 1 AND ?7 THEN {} ELSE {} END",
                starts, keptInRange(startsColumn, "?3"), bestScore, keptInRange(bestScoreColumn, "?4"), bestStars,
                keptInRange(bestStarsColumn, "?5"), timePlayed, keptInRange(timePlayedColumn, "?6"), bestTime,
                keptInRange(bestTimeColumn, "?7"), bestTime);

/// Raises the level's row to what waits for it, and makes the row where there is none, as after a reset or in the
/// oldest layouts. Whatever waits is in the table's ranges.
void writeRow(Database& db, GameMode mode, int levelNo, const LevelInfo& row) {
    const auto values = [&](const std::string& sql) {
        return statement(db, sql, number(mode), levelNo, row.totalRetry, row.levelScore, row.totalStar,
                         row.levelTime.count(), row.levelBestTime.count());
    };
    if (values("UPDATE levelInfo SET " + raiseToWaiting + " WHERE GameMode = ?1 AND levelNo = ?2").exec() == 0) {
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

/// Each of the game's levels once: a level that has two rows counts once, each value at its best.
std::map<std::pair<GameMode, int>, LevelInfo> readRows(Database& db) {
    std::map<std::pair<GameMode, int>, LevelInfo> rows;
    SQLite::Statement query(db, fmt::format("SELECT GameMode, levelNo, {}, {}, {}, {}, {} FROM levelInfo WHERE {}",
                                            starts, bestScore, bestStars, timePlayed, bestTime, isGameLevel()));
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

/// How long the connection waits for another program, and whether each commit waits for the disk, while this lives.
/// The usual pace comes back at the end of the scope.
class Pace {
public:
    Pace(Database& db, int busyTimeout, bool synced) : db_(db) {
        db_.setBusyTimeout(busyTimeout);
        if (synced)
            db_.exec("PRAGMA synchronous = FULL");
    }
    Pace(const Pace&) = delete;
    Pace& operator=(const Pace&) = delete;
    ~Pace() {
        sqlite3_busy_timeout(db_.getHandle(), busyTimeoutMs);
        // With a write-ahead log a commit is atomic without waiting for the disk, so a level starts without a stall.
        db_.tryExec("PRAGMA synchronous = NORMAL");
    }

private:
    Database& db_;
};

/// Within what a sum of the table gives.
int sumOf(std::int64_t value) {
    return static_cast<int>(std::min<std::int64_t>(value, largestSavedNumber));
}

} // namespace

ProgressDatabase::ProgressDatabase(const std::filesystem::path& directory)
    : path_(directory / "data.db"), waiting_(std::make_unique<WaitingResults>(directory / waitingResultsFile)) {}

ProgressDatabase::~ProgressDatabase() = default;

Database& ProgressDatabase::connection() {
    if (!connection_) {
        connection_ = openTable(path_, busyTimeoutMs);
        try {
            connection_->exec("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
        } catch (const SQLite::Exception& error) {
            // A damaged file is left open for `attempt` to move aside with its log.
            if (!meansDamage(error))
                connection_.reset();
            throw;
        }
    }
    return *connection_;
}

bool ProgressDatabase::attempt(const std::function<void(Database&)>& work,
                               const std::function<void(const SQLite::Exception&)>& onTrouble) {
    try {
        work(connection());
        return true;
    } catch (const SQLite::Exception& error) {
        if (meansDamage(error)) {
            // The log may hold the latest results. It goes too, before the connection closes, which would delete it
            // by its name.
            moveAside(path_, error.what(), tableCompanions);
            forgetTable();
        } else if (onTrouble) {
            onTrouble(error);
        } else {
            reportProblem("a statement on " + path_.string() + " failed: " + error.what());
        }
        return false;
    }
}

void ProgressDatabase::forgetTable() {
    // A connection would go on writing to a file that has been deleted under it.
    connection_.reset();
    stored_ = Rows{};
}

void ProgressDatabase::requireReadable() const {
    requireUsableTable(path_);
}

bool ProgressDatabase::prepare() {
    const bool wasThere = !isMissing(path_);
    if (!wasThere)
        forgetTable();
    const bool isFirst = !stored_;
    bool busy = false;
    // A table that another program holds is completed at a later menu, and read now where it can be.
    const auto onTrouble = [this, &busy](const SQLite::Exception& error) {
        busy = meansBusy(error);
        if (!busy)
            reportProblem("a statement on " + path_.string() + " failed: " + error.what());
    };
    std::vector<std::string> mends;
    const auto complete = [&mends, isFirst](Database& db) {
        const Pace pace(db, isFirst ? busyTimeoutMs : 0, false);
        mends = completeTable(db);
    };
    const bool completed =
        attempt(complete, onTrouble) || (wasThere && isMissing(path_) && attempt(complete, onTrouble));
    for (const std::string& mend : mends)
        reportProblem(path_.string() + ": " + mend);
    if (!stored_) {
        attempt([this](Database& db) { stored_ = readRows(db); }, onTrouble);
        // Played on, the game would show no result, and could count none.
        if (!stored_ && busy)
            refuseSave(path_, "another program holds it, and keeps the game from reading it");
    }
    return completed;
}

bool ProgressDatabase::clear() {
    // A table without rows is left alone, so that a reset that fails here always leaves rows behind.
    const std::optional<bool> holds = holdsRows();
    if (holds == false) {
        waiting_->drop();
        stored_ = Rows{};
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
    waiting_->drop();
    stored_ = Rows{};
    return true;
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

const ProgressDatabase::Rows& ProgressDatabase::storedRows() {
    if (!stored_) {
        // The first menu reads the table; anything that comes before it reads it here.
        if (!attempt([this](Database& db) { stored_ = readRows(db); }))
            stored_ = Rows{};
    }
    return *stored_;
}

LevelInfo ProgressDatabase::storedLevel(Key level) {
    const Rows& stored = storedRows();
    const auto found = stored.find(level);
    return found == stored.end() ? LevelInfo{} : found->second;
}

LevelInfo ProgressDatabase::level(GameMode mode, int levelNo) {
    return waiting_->merged({mode, levelNo}, storedLevel({mode, levelNo}));
}

LevelTotals ProgressDatabase::sumOver(const std::function<bool(Key, const LevelInfo&)>& counts) {
    std::int64_t completed = 0;
    std::int64_t starts = 0;
    std::int64_t score = 0;
    std::int64_t stars = 0;
    seconds time{};
    const auto add = [&](Key level, const LevelInfo& row) {
        if (!counts(level, row))
            return;
        completed += row.levelBestTime > 0s ? 1 : 0;
        starts += row.totalRetry;
        score += row.levelScore;
        stars += row.totalStar;
        time += row.levelTime;
    };
    const auto& waiting = waiting_->rows();
    for (const auto& [level, row] : storedRows()) {
        if (!waiting.contains(level))
            add(level, row);
    }
    for (const auto& entry : waiting)
        add(entry.first, waiting_->merged(entry.first, storedLevel(entry.first)));
    return {.completed = sumOf(completed),
            .starts = sumOf(starts),
            .score = sumOf(score),
            .stars = sumOf(stars),
            .time = time};
}

LevelTotals ProgressDatabase::totals(GameMode mode, int firstLevel, int lastLevel) {
    return sumOver([=](Key level, const LevelInfo&) {
        return level.first == mode && level.second >= firstLevel && level.second <= lastLevel;
    });
}

LevelTotals ProgressDatabase::playedTotals(GameMode mode) {
    return sumOver([mode](Key level, const LevelInfo& row) { return level.first == mode && row.totalRetry > 0; });
}

LevelTotals ProgressDatabase::playedTotals() {
    return sumOver([](Key, const LevelInfo& row) { return row.totalRetry > 0; });
}

int ProgressDatabase::recordStart(GameMode mode, int levelNo) {
    LevelInfo row = level(mode, levelNo);
    row.totalRetry = static_cast<int>(std::min<std::int64_t>(std::int64_t{row.totalRetry} + 1, largestCount));
    record(mode, levelNo, {.totalRetry = row.totalRetry});
    return row.levelScore;
}

void ProgressDatabase::recordResult(GameMode mode, int levelNo, int score, int stars) {
    record(mode, levelNo, {.levelScore = score, .totalStar = stars});
}

void ProgressDatabase::recordTime(GameMode mode, int levelNo, seconds time, bool completed) {
    const LevelInfo row = level(mode, levelNo);
    LevelInfo atLeast{.levelTime = std::min(row.levelTime + time, seconds{largestSeconds})};
    // A best time of 0 would read as "never completed".
    if (completed)
        atLeast.levelBestTime = std::max(time, 1s);
    record(mode, levelNo, atLeast);
}

void ProgressDatabase::recordFinish(GameMode mode, int levelNo, int score, int stars, seconds time) {
    const LevelInfo row = level(mode, levelNo);
    record(mode, levelNo,
           {.levelScore = score,
            .totalStar = stars,
            .levelTime = std::min(row.levelTime + time, seconds{largestSeconds}),
            .levelBestTime = std::max(time, 1s)});
}

std::vector<std::filesystem::path> ProgressDatabase::flushAtExit() {
    writeWaiting();
    if (waiting_->empty() || waiting_->isKept())
        return {};
    return {path_};
}

void ProgressDatabase::record(GameMode mode, int levelNo, const LevelInfo& atLeast) {
    waiting_->add({mode, levelNo}, atLeast);
    writeWaiting();
}

void ProgressDatabase::takeUpWaiting() {
    waiting_->load();
}

void ProgressDatabase::writeWaiting() {
    if (waiting_->empty())
        return;
    std::string trouble;
    tableBusy_ = false;
    const bool written = attempt(
        [this](Database& db) {
            // Play never waits for another program; and the file of what waits goes only once the table's write of
            // it is on the disk.
            const Pace pace(db, 0, waiting_->onDisk());
            SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
            for (const auto& [level, row] : waiting_->rows())
                writeRow(db, level.first, level.second, row);
            transaction.commit();
        },
        [this, &trouble](const SQLite::Exception& error) {
            tableBusy_ = meansBusy(error);
            trouble = tableBusy_ ? fmt::format("{} is held by another program; the results that it can't take yet "
                                               "wait in {}, and go in as soon as it lets go",
                                               path_.string(), waitingResultsFile)
                                 : fmt::format("a statement on {} failed: {}; the results that it can't take wait in "
                                               "{}",
                                               path_.string(), error.what(), waitingResultsFile);
        });
    if (written) {
        if (stored_) {
            for (const auto& [level, row] : waiting_->rows())
                (*stored_)[level] = atLeastBoth((*stored_)[level], row);
        }
        waiting_->forget();
        lastTrouble_.clear();
        return;
    }
    if (!trouble.empty() && trouble != lastTrouble_)
        reportProblem(trouble);
    lastTrouble_ = trouble;
    waiting_->keep();
}

void ProgressDatabase::retryWaiting() {
    if (tableBusy_)
        writeWaiting();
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
