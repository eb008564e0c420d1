#include "core/saves/progress_database.h"

#include "core/saves/level_table.h"
#include "core/saves/records.h"
#include "core/saves/saved_text.h"
#include "core/saves/table_file.h"
#include "core/saves/table_pace.h"
#include "core/saves/waiting_results.h"
#include "engine/log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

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

/// In the statements below, ?1 and ?2 pick the level, and the results follow in the order of `resultColumns`.
constexpr int firstResultParameter = 3;
/// As `readRows` selects them, after the mode and the level.
constexpr int firstResultColumn = 2;

void bindLevel(SQLite::Statement& statement, LevelKey level) {
    statement.bind(1, static_cast<int>(level.mode));
    statement.bind(2, level.levelNo);
}

/// Each of the game's levels that `condition` picks, once: a level that has two rows counts once, each value at its
/// best, and a value that play can't leave reads as 0.
std::map<LevelKey, LevelInfo> readRows(Database& db, const std::string& condition,
                                       std::optional<LevelKey> level = std::nullopt) {
    std::string columns;
    for (const ResultColumn column : resultColumns)
        columns += ", " + inRange(column);
    SQLite::Statement query(db, fmt::format("SELECT GameMode, levelNo{} FROM levelInfo WHERE {} AND {}", columns,
                                            isGameLevel(), condition));
    if (level)
        bindLevel(query, *level);
    std::map<LevelKey, LevelInfo> rows;
    while (query.executeStep()) {
        ResultValues values{};
        for (std::size_t at = 0; at < values.size(); ++at)
            values[at] = query.getColumn(static_cast<int>(at) + firstResultColumn).getInt64();
        const LevelInfo row = rowOf(values);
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
    const auto stored = readRows(db, "GameMode = ?1 AND levelNo = ?2", level);
    const LevelInfo row = stored.empty() ? waiting : atLeastBoth(stored.begin()->second, waiting);
    std::string assignments;
    std::string names;
    std::string parameters;
    for (std::size_t at = 0; at < resultColumns.size(); ++at) {
        const auto parameter = static_cast<int>(at) + firstResultParameter;
        assignments += fmt::format("{}{} = ?{}", at == 0 ? "" : ", ", resultColumns[at].name, parameter);
        names += fmt::format(", {}", resultColumns[at].name);
        parameters += fmt::format(", ?{}", parameter);
    }
    const auto withValues = [&](const std::string& sql) {
        SQLite::Statement statement(db, sql);
        bindLevel(statement, level);
        const ResultValues values = valuesOf(row);
        for (std::size_t at = 0; at < values.size(); ++at)
            statement.bind(static_cast<int>(at) + firstResultParameter, values[at]);
        return statement;
    };
    if (withValues(fmt::format("UPDATE levelInfo SET {} WHERE GameMode = ?1 AND levelNo = ?2", assignments)).exec() ==
        0)
        withValues(fmt::format("INSERT INTO levelInfo (GameMode, levelNo{}) VALUES (?1, ?2{})", names, parameters))
            .exec();
}

/// Within what a sum of the table gives.
int sumOf(std::int64_t value) {
    return static_cast<int>(std::min<std::int64_t>(value, largestSavedNumber));
}

} // namespace

ProgressDatabase::ProgressDatabase(const std::filesystem::path& directory)
    : waiting_(std::make_unique<WaitingResults>(directory / waitingResultsFile)),
      table_(directory / "data.db", [this](TableLoss loss) { tableLost(loss); }) {}

ProgressDatabase::~ProgressDatabase() = default;

ProgressDatabase::Attempt ProgressDatabase::attempt(const std::function<void(Database&)>& work) {
    try {
        work(table_.use());
        return {.done = true};
    } catch (const SQLite::Exception& error) {
        if (!meansDamage(error))
            return {.trouble =
                        Trouble{fmt::format("a statement on {} failed: {}", table_.path().string(), error.what()),
                                meansBusy(error)}};
        table_.setAside(error.what());
        // What the game read of the file is kept with it; what the file never took, and every result of a file that
        // another program took away, waits for the table made anew.
        remember(Rows{});
    } catch (const UnreadableSave& problem) {
        // At the start such a file stops the game before anything is written. During play it can only be one that
        // another program put in the table's place, and what the game can't write there waits.
        if (!prepared_)
            throw;
        return {.trouble = Trouble{problem.what()}};
    }
    return {};
}

void ProgressDatabase::say(const Trouble& trouble) {
    const std::string problem =
        trouble.busy ? fmt::format("{} is held by another program", table_.path().string()) : trouble.what;
    std::string line = problem;
    // Never of a file that couldn't be written, which tells of itself.
    if (!waiting_->empty() && waiting_->isInFile())
        line += trouble.busy ? fmt::format("; the results that it can't take yet wait in {}, and go in as soon as it "
                                           "lets go",
                                           waitingResultsFile)
                             : fmt::format("; the results that it can't take wait in {}", waitingResultsFile);
    said_.report(problem, line);
}

void ProgressDatabase::tableLost(TableLoss loss) {
    // As a save that was deleted is written back whole, and a file in its place takes every result raised to what the
    // game holds, its starts and time too.
    for (const auto& [level, row] : storedRows()) {
        if (row != LevelInfo{})
            waiting_->add(level, row);
    }
    stored_.reset();
    const std::string path = table_.path().string();
    switch (loss) {
    case TableLoss::Replaced:
        reportProblem(fmt::format("{} was replaced by another program; every result that the game holds goes into "
                                  "the file that stands there now",
                                  path));
        break;
    case TableLoss::Deleted:
        reportProblem(fmt::format(
            "{} was deleted by another program; it is made anew with every result that the game holds", path));
        break;
    // Refused as it is opened, in a line of its own.
    case TableLoss::Linked: break;
    }
}

void ProgressDatabase::requireReadable() const {
    table_.requireUsable();
}

bool ProgressDatabase::prepare() {
    const bool isFirst = !prepared_;
    const int busyTimeout = isFirst ? usualBusyTimeoutMs : 0;
    const auto paced = [busyTimeout](const std::function<void(Database&)>& work) {
        return [busyTimeout, work](Database& db) {
            const Pace pace(db, busyTimeout, false);
            work(db);
        };
    };
    const auto complete = paced([this](Database&) { table_.completeLayout(); });
    Attempt completed = attempt(complete);
    // A damaged file is moved aside, and the table made anew in its place.
    if (!completed.done && !completed.trouble && !table_.isThere())
        completed = attempt(complete);
    // A table that another program holds is completed at a later menu, and read now where it can be.
    Attempt read{.done = true};
    if (!stored_)
        read = attempt(paced([this](Database& db) { remember(readRows(db, "1")); }));
    prepared_ = true;
    // A table that another program holds is said once results wait for it. One that is still to be completed, as the
    // oldest layout, which lacks the mode, may not read yet: the trouble was the completion's.
    if (completed.trouble && !completed.trouble->busy)
        say(*completed.trouble);
    else if (completed.done && read.trouble && !read.trouble->busy)
        say(*read.trouble);
    // Played on, the game would show no result, and could count none. A table that can't be read for another reason
    // is read at the next chance.
    if (isFirst && read.trouble && read.trouble->busy)
        refuseSave(table_.path(), "another program holds it, and keeps the game from reading it");
    return completed.done;
}

bool ProgressDatabase::clear() {
    // A table without rows is left alone, so that a reset that fails here always leaves rows behind.
    const std::optional<bool> holds = holdsRows();
    if (holds == false) {
        forgetResults();
        return true;
    }
    const Attempt cleared = attempt([](Database& db) {
        // Each commit reaches the disk before it returns.
        const Pace pace(db, resetBusyTimeoutMs, true);
        db.exec("DELETE FROM levelInfo");
    });
    if (cleared.trouble)
        say(*cleared.trouble);
    // A damaged file is moved aside, and takes its rows with it.
    if (!cleared.done && table_.isThere())
        return false;
    forgetResults();
    return true;
}

void ProgressDatabase::forgetResults() {
    waiting_->clearRows();
    added_.clear();
    stored_ = Rows{};
}

std::optional<bool> ProgressDatabase::holdsRows() {
    // Opening a missing file would make one.
    if (!table_.isThere()) {
        table_.close();
        return false;
    }
    std::optional<bool> holds;
    const Attempt asked = attempt([&holds](Database& db) {
        holds = db.tableExists("levelInfo") && db.execAndGet("SELECT EXISTS (SELECT 1 FROM levelInfo)").getInt() != 0;
    });
    if (asked.trouble)
        say(*asked.trouble);
    // A damaged file is moved aside, and takes its rows with it.
    if (!holds && !table_.isThere())
        return false;
    return holds;
}

void ProgressDatabase::remember(Rows rows) {
    stored_ = std::move(rows);
    // What play added meanwhile goes on top of what the table held.
    for (const auto& [level, added] : std::exchange(added_, {})) {
        const LevelInfo row = withAdded(this->row(level), added);
        waiting_->add(level, {.totalRetry = row.totalRetry, .levelTime = row.levelTime});
    }
}

bool ProgressDatabase::isUpToDate() const {
    return stored_ && table_.isComplete() && waiting_->empty() && table_.isAtPath();
}

const ProgressDatabase::Rows& ProgressDatabase::storedRows() const {
    static const Rows none;
    return stored_ ? *stored_ : none;
}

LevelInfo ProgressDatabase::withAdded(LevelInfo row, const Added& added) {
    row.totalRetry =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{row.totalRetry} + added.starts, startsColumn.most));
    row.levelTime = std::min(row.levelTime + added.time, seconds{timePlayedColumn.most});
    return row;
}

LevelInfo ProgressDatabase::row(LevelKey level) const {
    const Rows& stored = storedRows();
    const auto found = stored.find(level);
    const LevelInfo row = waiting_->merged(level, found == stored.end() ? LevelInfo{} : found->second);
    const auto added = added_.find(level);
    return added == added_.end() ? row : withAdded(row, added->second);
}

LevelInfo ProgressDatabase::level(GameMode mode, int levelNo) const {
    return row({mode, levelNo});
}

LevelTotals ProgressDatabase::sumOver(const std::function<bool(LevelKey, const LevelInfo&)>& counts) const {
    std::set<LevelKey> levels;
    for (const auto& [level, row] : storedRows())
        levels.insert(level);
    for (const auto& [level, row] : waiting_->rows())
        levels.insert(level);
    for (const auto& [level, added] : added_)
        levels.insert(level);
    std::int64_t completed = 0;
    std::int64_t starts = 0;
    std::int64_t score = 0;
    std::int64_t stars = 0;
    seconds time{};
    for (const LevelKey& level : levels) {
        const LevelInfo counted = row(level);
        if (!counts(level, counted))
            continue;
        completed += counted.levelBestTime > 0s ? 1 : 0;
        starts += counted.totalRetry;
        score += counted.levelScore;
        stars += counted.totalStar;
        time += counted.levelTime;
    }
    return {.completed = sumOf(completed),
            .starts = sumOf(starts),
            .score = sumOf(score),
            .stars = sumOf(stars),
            .time = time};
}

LevelTotals ProgressDatabase::totals(GameMode mode, int firstLevel, int lastLevel) const {
    return sumOver([=](LevelKey level, const LevelInfo&) {
        return level.mode == mode && level.levelNo >= firstLevel && level.levelNo <= lastLevel;
    });
}

LevelTotals ProgressDatabase::playedTotals(GameMode mode) const {
    return sumOver([mode](LevelKey level, const LevelInfo& row) { return level.mode == mode && row.totalRetry > 0; });
}

LevelTotals ProgressDatabase::playedTotals() const {
    return sumOver([](LevelKey, const LevelInfo& row) { return row.totalRetry > 0; });
}

int ProgressDatabase::recordStart(GameMode mode, int levelNo) {
    record({mode, levelNo}, {}, {.starts = 1});
    return level(mode, levelNo).levelScore;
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
        const LevelInfo counted = withAdded(row(level), added);
        if (added.starts != 0)
            atLeast.totalRetry = counted.totalRetry;
        if (added.time != 0s)
            atLeast.levelTime = counted.levelTime;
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
    if (!prepared_ || isUpToDate())
        return;
    const auto work = [this, durable](Database& db) {
        // No wait for another program; and the file of what waits goes only once the table's write of it is on the
        // disk.
        const Pace pace(db, 0, durable || waiting_->onDisk());
        if (!table_.isComplete())
            table_.completeLayout();
        if (!stored_)
            remember(readRows(db, "1"));
        if (waiting_->empty())
            return;
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        for (const auto& [level, row] : waiting_->rows())
            writeRow(db, level, row);
        transaction.commit();
    };
    Attempt written = attempt(work);
    // A commit that went into a file that another program moved meanwhile is made again, into the file at the path.
    if (written.done && !table_.isAtPath())
        written = attempt(work);
    if (written.done && table_.isAtPath()) {
        for (const auto& [level, row] : waiting_->rows())
            (*stored_)[level] = atLeastBoth((*stored_)[level], row);
        waiting_->clearDelivered();
        said_.report(std::nullopt);
        return;
    }
    // Nothing waits yet where the table is read at the next chance, which another program's lock is no news of.
    if (!waiting_->empty())
        waiting_->writeFile();
    if (written.trouble && (!waiting_->empty() || !written.trouble->busy))
        say(*written.trouble);
}

std::vector<std::filesystem::path> ProgressDatabase::flushAtExit() {
    // Which writes what waits into its file again where the table can't take it, unless the file at the path still
    // holds it.
    writeWaiting();
    // What play added to counts that were never read is a step from them, which no file can keep.
    if (!added_.empty() || !waiting_->isInFile())
        return {table_.path()};
    return {};
}

std::optional<std::string> ProgressDatabase::waitingFingerprint() const {
    return waiting_->fingerprint();
}

bool ProgressDatabase::discardWaiting() {
    return waiting_->eraseForReset();
}

const std::filesystem::path& ProgressDatabase::waitingPath() const {
    return waiting_->path();
}

} // namespace quobble
