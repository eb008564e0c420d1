#include "core/saves/progress_database.h"

#include "core/saves/level_table.h"
#include "core/saves/records.h"
#include "core/saves/safe_file.h"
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

/// `assignments` finds `values` as ?3, ?4 and so on.
void updateRow(Database& db, GameMode mode, int levelNo, const std::string& assignments, auto... values) {
    statement(db, "UPDATE levelInfo SET " + assignments + " WHERE GameMode = ?1 AND levelNo = ?2", number(mode),
              levelNo, values...)
        .exec();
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

/// A sum that fits the record it goes to, however many rows there are.
std::string countSum(std::string_view value) {
    return fmt::format("min(sum({}), {})", value, largestSavedNumber);
}

LevelTotals totalsWhere(Database& db, const std::string& condition, auto... parameters) {
    auto query =
        statement(db,
                  fmt::format("SELECT {}, {}, {}, {}, sum({}) FROM levelInfo WHERE {}", countSum(bestTime + " > 0"),
                              countSum(starts), countSum(bestScore), countSum(bestStars), timePlayed, condition),
                  parameters...);
    query.executeStep();
    return {.completed = query.getColumn(0).getInt(),
            .starts = query.getColumn(1).getInt(),
            .score = query.getColumn(2).getInt(),
            .stars = query.getColumn(3).getInt(),
            .time = seconds{query.getColumn(4).getInt64()}};
}

/// The oldest table knows the classic mode alone.
void fillModeColumn(Database& db) {
    statement(db, "UPDATE levelInfo SET GameMode = ? WHERE GameMode IS NULL", number(GameMode::Classic)).exec();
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
    SQLite::Transaction transaction(db);
    // Before any statement that a trigger of another program's would answer.
    std::vector<std::string> mends = requireOwnShape(db);
    db.exec(createLevelTable());
    fillModeColumn(db);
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

/// Play never waits for another program that is writing the file: what it can't write waits instead. The usual wait
/// comes back at the end of the scope.
class NoWaiting {
public:
    explicit NoWaiting(Database& db) : db_(db) { db_.setBusyTimeout(0); }
    NoWaiting(const NoWaiting&) = delete;
    NoWaiting& operator=(const NoWaiting&) = delete;
    ~NoWaiting() { db_.setBusyTimeout(busyTimeoutMs); }

private:
    Database& db_;
};

bool meansBusy(const SQLite::Exception& error) {
    return error.getErrorCode() == SQLITE_BUSY || error.getErrorCode() == SQLITE_LOCKED;
}

/// What a row takes in a sum, as `totalsWhere` counts it.
LevelTotals totalsOf(const LevelInfo& row) {
    return {.completed = row.levelBestTime > 0s ? 1 : 0,
            .starts = row.totalRetry,
            .score = row.levelScore,
            .stars = row.totalStar,
            .time = row.levelTime};
}

/// Within what a sum of the table gives.
int sumOf(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, largestSavedNumber));
}

void addTo(LevelTotals& sums, const LevelTotals& row, int sign) {
    sums.completed = sumOf(std::int64_t{sums.completed} + std::int64_t{sign} * row.completed);
    sums.starts = sumOf(std::int64_t{sums.starts} + std::int64_t{sign} * row.starts);
    sums.score = sumOf(std::int64_t{sums.score} + std::int64_t{sign} * row.score);
    sums.stars = sumOf(std::int64_t{sums.stars} + std::int64_t{sign} * row.stars);
    sums.time += sign * row.time;
}

} // namespace

ProgressDatabase::ProgressDatabase(const std::filesystem::path& directory)
    : path_(directory / "data.db"), waiting_(std::make_unique<WaitingResults>(directory / waitingResultsFile)) {}

ProgressDatabase::~ProgressDatabase() = default;

Database& ProgressDatabase::connection() {
    if (!connection_) {
        connection_ = openTable(path_, busyTimeoutMs);
        try {
            // With a write-ahead log a commit is atomic without waiting for the disk, so a level starts without a
            // stall.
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

bool ProgressDatabase::attempt(const std::function<void(Database&)>& work, const std::function<void()>& onBusy) {
    try {
        work(connection());
        return true;
    } catch (const SQLite::Exception& error) {
        if (meansDamage(error)) {
            // The log may hold the latest results. It goes too, before the connection closes, which would delete it
            // by its name.
            moveAside(path_, error.what(), {"-wal", "-shm"});
            connection_.reset();
        } else if (onBusy && meansBusy(error)) {
            onBusy();
        } else {
            reportProblem("a statement on " + path_.string() + " failed: " + error.what());
        }
        return false;
    }
}

void ProgressDatabase::requireReadable() const {
    requireUsableTable(path_);
}

bool ProgressDatabase::prepare() {
    const bool wasThere = !isMissing(path_);
    // A connection would go on writing to a file that has been deleted under it.
    if (!wasThere)
        connection_.reset();
    std::vector<std::string> mends;
    const auto complete = [&mends](Database& db) { mends = completeTable(db); };
    const bool completed = attempt(complete) || (wasThere && isMissing(path_) && attempt(complete));
    for (const std::string& mend : mends)
        reportProblem(path_.string() + ": " + mend);
    return completed;
}

bool ProgressDatabase::clear() {
    // A table without rows is left alone, so that a reset that fails here always leaves rows behind.
    const std::optional<bool> holds = holdsRows();
    if (holds == false) {
        waiting_->drop();
        return true;
    }
    const bool cleared = attempt([](Database& db) {
        // Each commit reaches the disk before it returns, for as long as this runs.
        db.exec("PRAGMA synchronous = FULL");
        db.setBusyTimeout(resetBusyTimeoutMs);
        const auto usualPace = [&db] {
            db.setBusyTimeout(busyTimeoutMs);
            db.exec("PRAGMA synchronous = NORMAL");
        };
        try {
            db.exec("DELETE FROM levelInfo");
        } catch (const SQLite::Exception&) {
            usualPace();
            throw;
        }
        usualPace();
    });
    // A damaged file is moved aside, and takes its rows with it.
    if (!cleared && !isMissing(path_))
        return false;
    waiting_->drop();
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

LevelInfo ProgressDatabase::level(GameMode mode, int levelNo) {
    const LevelInfo stored = storedLevel(mode, levelNo);
    return waiting_->empty() ? stored : waiting_->merged({mode, levelNo}, stored);
}

LevelInfo ProgressDatabase::storedLevel(GameMode mode, int levelNo) {
    LevelInfo info;
    attempt([&](Database& db) {
        auto query =
            statement(db,
                      fmt::format("SELECT {}, {}, {}, {}, {} FROM levelInfo WHERE GameMode = ? AND levelNo = ?", starts,
                                  bestScore, bestStars, timePlayed, bestTime),
                      number(mode), levelNo);
        if (query.executeStep()) {
            info = {.totalRetry = query.getColumn(0).getInt(),
                    .levelScore = query.getColumn(1).getInt(),
                    .totalStar = query.getColumn(2).getInt(),
                    .levelTime = seconds{query.getColumn(3).getInt64()},
                    .levelBestTime = seconds{query.getColumn(4).getInt64()}};
        }
    });
    return info;
}

LevelTotals ProgressDatabase::totals(GameMode mode, int firstLevel, int lastLevel) {
    LevelTotals sums;
    attempt([&](Database& db) {
        sums = totalsWhere(db, "GameMode = ? AND levelNo BETWEEN ? AND ?", number(mode), firstLevel, lastLevel);
    });
    addWaiting(sums, [&](GameMode rowMode, int levelNo, const LevelInfo&) {
        return rowMode == mode && levelNo >= firstLevel && levelNo <= lastLevel;
    });
    return sums;
}

LevelTotals ProgressDatabase::playedTotals(GameMode mode) {
    LevelTotals sums;
    attempt([&](Database& db) {
        sums = totalsWhere(db, starts + " > 0 AND GameMode = ? AND " + isGameLevel(), number(mode));
    });
    addWaiting(sums,
               [mode](GameMode rowMode, int, const LevelInfo& row) { return rowMode == mode && row.totalRetry > 0; });
    return sums;
}

LevelTotals ProgressDatabase::playedTotals() {
    LevelTotals sums;
    attempt([&](Database& db) { sums = totalsWhere(db, starts + " > 0 AND " + isGameLevel()); });
    addWaiting(sums, [](GameMode, int, const LevelInfo& row) { return row.totalRetry > 0; });
    return sums;
}

void ProgressDatabase::addWaiting(LevelTotals& sums,
                                  const std::function<bool(GameMode, int, const LevelInfo&)>& counts) {
    for (const auto& [level, row] : waiting_->rows()) {
        const auto [mode, levelNo] = level;
        const LevelInfo stored = storedLevel(mode, levelNo);
        if (counts(mode, levelNo, stored))
            addTo(sums, totalsOf(stored), -1);
        if (const LevelInfo merged = waiting_->merged(level, stored); counts(mode, levelNo, merged))
            addTo(sums, totalsOf(merged), 1);
    }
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
    bool busy = false;
    const bool written = attempt(
        [this](Database& db) {
            const NoWaiting forOthers(db);
            SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
            for (const auto& [level, row] : waiting_->rows()) {
                updateRow(db, level.first, level.second, raiseToWaiting, row.totalRetry, row.levelScore, row.totalStar,
                          row.levelTime.count(), row.levelBestTime.count());
            }
            transaction.commit();
        },
        [&busy] { busy = true; });
    if (written) {
        waiting_->forget();
        tableBusy_ = false;
        return;
    }
    if (busy && !tableBusy_)
        reportProblem(
            fmt::format("{} is held by another program; the results that it can't take yet wait in {}, and go "
                        "in as soon as it lets go",
                        path_.string(), waitingResultsFile));
    tableBusy_ = busy;
    waiting_->keep();
}

void ProgressDatabase::retryWaiting() {
    if (tableBusy_)
        writeWaiting();
}

} // namespace quobble
