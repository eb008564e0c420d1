#include "core/saves/progress_database.h"

#include "core/saves/level_table.h"
#include "core/saves/records.h"
#include "core/saves/safe_file.h"
#include "core/saves/table_file.h"
#include "core/saves/table_shape.h"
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

// What the updates assign, which stays within the range that a read accepts.
const std::string countStart = "totalRetry = " + keptInRange(startsColumn, starts + " + 1");
const std::string raiseBests =
    fmt::format("levelScore = max({}, {}), totalStar = max({}, {})", bestScore, keptInRange(bestScoreColumn, "?3"),
                bestStars, keptInRange(bestStarsColumn, "?4"));
const std::string addTime =
    fmt::format("levelTime = {}, levelBestTime = {}", keptInRange(timePlayedColumn, timePlayed + " + ?3"),
                keptInRange(bestTimeColumn, "?4"));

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

} // namespace

ProgressDatabase::ProgressDatabase(const std::filesystem::path& directory) : path_(directory / "data.db") {}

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

bool ProgressDatabase::attempt(const std::function<void(Database&)>& work) {
    try {
        work(connection());
        return true;
    } catch (const SQLite::Exception& error) {
        if (meansDamage(error)) {
            // The log may hold the latest results. It goes too, before the connection closes, which would delete it
            // by its name.
            moveAside(path_, error.what(), {"-wal", "-shm"});
            connection_.reset();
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
    // A missing file has no rows, and opening it would make one.
    if (isMissing(path_)) {
        connection_.reset();
        return true;
    }
    const bool cleared = attempt([](Database& db) {
        if (!db.tableExists("levelInfo"))
            return;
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
    return cleared || isMissing(path_);
}

LevelInfo ProgressDatabase::level(GameMode mode, int levelNo) {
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
    return sums;
}

LevelTotals ProgressDatabase::playedTotals(GameMode mode) {
    LevelTotals sums;
    attempt([&](Database& db) {
        sums = totalsWhere(db, starts + " > 0 AND GameMode = ? AND " + isGameLevel(), number(mode));
    });
    return sums;
}

LevelTotals ProgressDatabase::playedTotals() {
    LevelTotals sums;
    attempt([&](Database& db) { sums = totalsWhere(db, starts + " > 0 AND " + isGameLevel()); });
    return sums;
}

int ProgressDatabase::recordStart(GameMode mode, int levelNo) {
    attempt([&](Database& db) { updateRow(db, mode, levelNo, countStart); });
    return level(mode, levelNo).levelScore;
}

void ProgressDatabase::recordResult(GameMode mode, int levelNo, int score, int stars) {
    attempt([&](Database& db) { updateRow(db, mode, levelNo, raiseBests, score, stars); });
}

void ProgressDatabase::recordTime(GameMode mode, int levelNo, seconds time, bool completed) {
    seconds best = level(mode, levelNo).levelBestTime;
    // A best time of 0 would read as "never completed".
    if (completed && (best <= 0s || time < best))
        best = std::max(time, 1s);
    attempt([&](Database& db) { updateRow(db, mode, levelNo, addTime, time.count(), best.count()); });
}

} // namespace quobble
