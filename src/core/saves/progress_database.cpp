#include "core/saves/progress_database.h"

#include "core/saves/records.h"
#include "core/saves/safe_file.h"
#include "core/saves/saved_text.h"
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

/// A column where it holds what play can leave there, and 0 where something else wrote it, so that no sum overflows.
std::string sensible(std::string_view column, std::int64_t largest) {
    return fmt::format("(CASE WHEN {0} BETWEEN 0 AND {1} THEN {0} ELSE 0 END)", column, largest);
}

/// Far more than play can take, and far from overflowing when the table's rows are summed.
constexpr std::int64_t largestSeconds = 1'000'000'000'000;
constexpr std::int64_t largestCount = 10'000'000;

const std::string starts = sensible("totalRetry", largestCount);
const std::string bestScore = sensible("levelScore", largestCount);
const std::string bestStars = sensible("totalStar", starsPerLevel);
const std::string timePlayed = sensible("levelTime", largestSeconds);
const std::string bestTime = sensible("levelBestTime", largestSeconds);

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
void addModeColumn(Database& db) {
    if (db.execAndGet("SELECT count(*) FROM pragma_table_info('levelInfo') WHERE name = 'GameMode'").getInt() == 0)
        db.exec("ALTER TABLE levelInfo ADD GameMode INTEGER");
    statement(db, "UPDATE levelInfo SET GameMode = ? WHERE GameMode IS NULL", number(GameMode::Classic)).exec();
}

void insertMissingRows(Database& db) {
    SQLite::Statement insert(db, "INSERT INTO levelInfo SELECT NULL, ?1, 0, 0, 0, 0, 0, ?2 "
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
void completeTable(Database& db) {
    SQLite::Transaction transaction(db);
    db.exec("CREATE TABLE IF NOT EXISTS levelInfo (id INTEGER PRIMARY KEY, levelNo INTEGER, totalRetry INTEGER, "
            "levelScore INTEGER, levelTime INTEGER, levelBestTime INTEGER, totalStar smallint, GameMode INTEGER);");
    addModeColumn(db);
    insertMissingRows(db);
    transaction.commit();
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
        connection_ =
            std::make_unique<Database>(path_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, busyTimeoutMs);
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
    quobble::requireReadable(path_);
}

bool ProgressDatabase::prepare() {
    const bool wasThere = !isMissing(path_);
    // A connection would go on writing to a file that has been deleted under it.
    if (!wasThere)
        connection_.reset();
    if (attempt(completeTable))
        return true;
    const bool movedAside = wasThere && isMissing(path_);
    return movedAside && attempt(completeTable);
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
    attempt([&](Database& db) { sums = totalsWhere(db, starts + " > 0 AND GameMode = ?", number(mode)); });
    return sums;
}

LevelTotals ProgressDatabase::playedTotals() {
    LevelTotals sums;
    attempt([&](Database& db) { sums = totalsWhere(db, starts + " > 0"); });
    return sums;
}

int ProgressDatabase::recordStart(GameMode mode, int levelNo) {
    attempt([&](Database& db) { updateRow(db, mode, levelNo, "totalRetry = totalRetry + 1"); });
    return level(mode, levelNo).levelScore;
}

void ProgressDatabase::recordResult(GameMode mode, int levelNo, int score, int stars) {
    attempt([&](Database& db) {
        updateRow(db, mode, levelNo, "levelScore = max(levelScore, ?3), totalStar = max(totalStar, ?4)", score, stars);
    });
}

void ProgressDatabase::recordTime(GameMode mode, int levelNo, seconds time, bool completed) {
    seconds best = level(mode, levelNo).levelBestTime;
    // A best time of 0 would read as "never completed".
    if (completed && (best <= 0s || time < best))
        best = std::max(time, 1s);
    attempt([&](Database& db) {
        updateRow(db, mode, levelNo, "levelTime = levelTime + ?3, levelBestTime = ?4", time.count(), best.count());
    });
}

} // namespace quobble
