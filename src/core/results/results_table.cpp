#include "core/results/results_table.h"

#include "core/results/level_table.h"
#include "core/results/readable_rows.h"
#include "core/results/table_file.h"
#include "core/results/table_guard.h"
#include "core/results/table_rows.h"
#include "core/results/table_shape.h"
#include "core/results/waiting_results.h"
#include "core/saves/quoted.h"
#include "core/saves/records.h"
#include "core/saves/safe_file.h"
#include "core/saves/saved_text.h"
#include "engine/log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace quobble {

using SQLite::Database;
using std::chrono::seconds;
using namespace std::chrono_literals;

namespace {

/// A reset is done whole or not at all, so it is worth a longer wait; but not so long that the game looks hung.
constexpr int resetBusyTimeoutMs = 3000;

/// Whether the file that the connection has open still stands at the path. SQLite compares the file that it has open
/// with the one that the path leads to.
bool isAtPath(Database& db) {
    int moved = 0;
    return sqlite3_file_control(db.getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved == 0;
}

} // namespace

ResultsTable::ResultsTable(const std::filesystem::path& directory)
    : path_(directory / "data.db"), waiting_(std::make_unique<WaitingResults>(directory / waitingResultsFile)) {}

ResultsTable::~ResultsTable() = default;

Layout ResultsTable::requireUsable(Database& db, bool check) {
    Layout layout = requireOwnShape(db);
    if (check)
        requireWhole(db);
    return layout;
}

bool ResultsTable::isLastUsesFile() const {
    return !last_ || regularFileAt(path_) == last_->file;
}

ResultsTable::Attempt ResultsTable::attempt(const Pace& pace, const std::function<void(Database&)>& work,
                                            bool keepsRows) {
    // Beside the file that the last use read, a journal can only be of a use of that file, the game's own cut short
    // among them, which SQLite puts right. Beside any other, it may be the file's that stood there before.
    switch (setAsideOthersCompanions(path_, !isLastUsesFile())) {
    case Companions::Clear: break;
    case Companions::InUse: return {.trouble = Trouble{.busy = true}};
    case Companions::Stuck:
        return {.trouble = Trouble{fmt::format("a journal or log of another file stands beside {}", path_.string())}};
    }
    std::unique_ptr<Database> db;
    std::optional<Trouble> trouble;
    try {
        // The one place where the table is opened; `letGo` closes it, or `setAside`.
        db = openTable(path_, pace.busyTimeoutMs);
        setPace(*db, pace);
        work(*db);
    } catch (const SQLite::Exception& error) {
        if (meansDamage(error)) {
            const std::string damage = damageOf(error, db.get());
            if (const std::optional<bool> keptRows = setAside(std::move(db), damage, keepsRows))
                return {.keptRows = *keptRows};
            return {.trouble = Trouble{fmt::format("{} is damaged ({}), and stays where it is until what the game "
                                                   "holds can wait beside it",
                                                   path_.string(), damage)}};
        }
        trouble = Trouble{fmt::format("a statement on {} failed: {}", path_.string(), escapedControls(error.what())),
                          meansBusy(error)};
    } catch (const UnreadableSave& problem) {
        // At the start such a file stops the game before anything is written. During play it can only be one that
        // another program put in the table's place, and what the game can't write there waits.
        if (!prepared_)
            throw;
        return {.trouble = Trouble{problem.what()}};
    }
    letGo(std::move(db));
    return {.done = !trouble, .trouble = trouble};
}

void ResultsTable::letGo(std::unique_ptr<Database> db) {
    if (db)
        leaveInJournalMode(*db);
    db.reset();
}

std::optional<bool> ResultsTable::setAside(std::unique_ptr<Database> db, std::string_view reason, bool keepsRows) {
    const std::optional<FileId> damaged = regularFileAt(path_);
    // Nothing of the log is written into a damaged file: it goes with the file, as it may hold the latest results.
    if (db)
        sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.reset();
    // Every row that can still be read of it goes into the table made anew, as of a file that another program put in
    // the table's place: what play added since the last use goes on top, or once a table is read, where none has been.
    const ReadableRows readable = keepsRows ? readableRows(path_) : ReadableRows{};
    for (const auto& [level, row] : readable.rows) {
        const auto added = added_.find(level);
        waiting_->add(level, held_ && added != added_.end() ? withAdded(row, added->second) : row);
    }
    // Nothing is moved away before all that the game holds waits on the disk, whatever befalls the game after.
    if (keepsRows && !keepAllWaiting())
        return std::nullopt;
    moveAside(path_, reason, tableCompanions, keepsRows ? readable.said() : "");
    // In play, the next use finds another file than the last use's where that one stood, and what waits goes into the
    // table made anew. Before the first menu has read anything, the new table is read as at the first use.
    if (prepared_) {
        last_ = LastUse{.file = damaged, .setAside = true};
        return !readable.rows.empty();
    }
    if (!last_ || damaged == last_->file)
        held_.reset();
    last_.reset();
    return !readable.rows.empty();
}

ResultsTable::Attempt ResultsTable::bringUp(Pace pace) {
    Reached reached;
    const auto once = [&](SQLite::TransactionBehavior behaviour) {
        reached = {};
        // Before the file is opened, which makes one where none stands.
        const std::optional<FileState> before = fileStateAt(path_);
        const std::optional<FileId> standing = before ? std::optional(before->file) : std::nullopt;
        if (last_ && standing != last_->file)
            keepAllWaiting();
        // A file that isn't just as the last use left it, or that no use has left, is checked before it is written.
        const bool check = !last_ || !before || before != last_->state;
        // The file of what waits goes once the table has it, and only once the table has it on the disk.
        Pace paced = pace;
        paced.durable = pace.durable || waiting_->onDisk();
        return attempt(paced,
                       [&](Database& db) { exchangeRows(db, behaviour, standing, check, paced.durable, reached); });
    };
    // The table is taken for the write before it is read, so that another program that writes while the game waits for
    // it is read as it left the table. Where it keeps the game from that, it is read all the same, and only what the
    // game writes waits.
    Attempt brought = once(SQLite::TransactionBehavior::IMMEDIATE);
    if (brought.trouble && brought.trouble->busy && !reached.read)
        brought = once(SQLite::TransactionBehavior::DEFERRED);
    // A file set aside, or one that another program moved away while the game wrote it: once more, on the file that
    // stands there now.
    if ((brought.done && !reached.atPath) || (!brought.done && !brought.trouble))
        brought = once(SQLite::TransactionBehavior::IMMEDIATE);
    if (brought.done && !reached.atPath)
        brought = {.trouble =
                       Trouble{fmt::format("{} was moved by another program as the game wrote it", path_.string())}};
    brought.read = reached.read;
    return brought;
}

void ResultsTable::exchangeRows(Database& db, SQLite::TransactionBehavior behaviour,
                                const std::optional<FileId>& standing, bool check, bool durable, Reached& reached) {
    // The file that the connection opened, as another program may move it away while the game writes it.
    const std::optional<FileId> opened = regularFileAt(path_);
    // The schema is read first, which tells a table that another program keeps even from being read from one that it
    // only keeps from being written, as the oldest layout must be before it can be read.
    SQLite::Transaction transaction(db, behaviour);
    db.exec("SELECT count(*) FROM sqlite_schema");
    reached.read = true;
    complete_ = false;
    const Layout layout = requireUsable(db, check);
    const Rows file = readRows(db, layout);
    // The game's own setting aside of the last use's file is said as it is done; the file that stands now lacks all
    // that the game holds, as one that another program put there may.
    const std::optional<News> news = last_ && !last_->setAside ? whatBefell(file, standing) : std::nullopt;
    const bool mayLack = news || (last_ && last_->setAside);
    takeUp(file);
    last_ = LastUse{.file = opened, .rows = file};

    const Rows owed = owedTo(file);
    // What can't be written waits. Where the file may lack any of it, it is on the disk before anything is written into
    // the file, whatever befalls that write, or the game.
    for (const auto& [level, row] : owed) {
        if (row != LevelInfo{})
            waiting_->add(level, row);
    }
    if (mayLack && !waiting_->empty())
        waiting_->writeFile();
    tell(news);
    // Told once they are in the file, and not at every use that a full disk rolls back.
    const std::vector<std::string> mends = completeLayout(db, layout);
    for (const auto& [level, row] : owed)
        writeRow(db, level, row);
    transaction.commit();
    reached.atPath = isAtPath(db);
    if (!reached.atPath)
        return;
    last_->state = fileStateAt(path_);
    // The deletion of the journal commits the write, and reaches the disk with the folder; what waits goes only after.
    if (waiting_->onDisk() && !durable)
        syncFolderOf(path_);
    for (const std::string& mend : mends)
        reportProblem(fmt::format("{}: {}", path_.string(), mend));
    for (const auto& [level, row] : owed) {
        (*held_)[level] = row;
        last_->rows[level] = row;
    }
    added_.clear();
    waiting_->clearDelivered();
    complete_ = true;
}

Rows ResultsTable::owedTo(const Rows& file) const {
    // Every level has its row, which holds at least what the game holds, and the counts that play added since the last
    // use on top of the file's own.
    Rows owed;
    for (const GameMode mode : allModes) {
        for (int levelNo = 1; levelNo <= levelCount(mode); ++levelNo) {
            const LevelKey level{mode, levelNo};
            const auto found = file.find(level);
            const auto added = added_.find(level);
            const LevelInfo counted = withAdded(found == file.end() ? LevelInfo{} : found->second,
                                                added == added_.end() ? Added{} : added->second);
            const LevelInfo wanted = atLeastBoth(counted, row(level));
            if (found == file.end() || wanted != found->second)
                owed.emplace(level, wanted);
        }
    }
    return owed;
}

std::optional<ResultsTable::News> ResultsTable::whatBefell(const Rows& file,
                                                           const std::optional<FileId>& standing) const {
    const std::string path = path_.string();
    if (!standing)
        return News{fmt::format("{} was deleted by another program", path),
                    "it is made anew with every result that the game holds"};
    if (standing != last_->file)
        return News{fmt::format("{} was replaced by another program", path),
                    "it keeps its own results, and takes every result that the game holds"};
    if (std::ranges::any_of(last_->rows, [&file](const auto& level) {
            const auto found = file.find(level.first);
            return found == file.end() ? level.second != LevelInfo{}
                                       : atLeastBoth(found->second, level.second) != found->second;
        }))
        return News{fmt::format("{} holds less than the game left in it, as another program lowered its results or "
                                "put another table over it",
                                path),
                    "it takes every result that the game holds"};
    return std::nullopt;
}

void ResultsTable::tell(const std::optional<News>& news) {
    if (!news) {
        befell_.report(std::nullopt);
        return;
    }
    // The promise holds once what the file lacks is on the disk, or there is nothing that it could lack.
    const bool kept = waiting_->empty() || waiting_->isInFile();
    befell_.report(news->what, kept ? fmt::format("{}; {}", news->what, news->promise) : news->what);
}

void ResultsTable::takeUp(const Rows& file) {
    if (held_) {
        for (const auto& [level, row] : file)
            (*held_)[level] = atLeastBoth((*held_)[level], row);
        return;
    }
    held_ = file;
    // What play added meanwhile goes on top of what the table held; the use that writes it adds it to whatever the file
    // holds by then.
    for (const auto& [level, added] : added_) {
        const LevelInfo row = withAdded(this->row(level), added);
        waiting_->add(level, {.totalRetry = row.totalRetry, .levelTime = row.levelTime});
    }
}

bool ResultsTable::keepAllWaiting() {
    for (const auto& [level, row] : heldRows())
        waiting_->add(level, row);
    return waiting_->empty() || waiting_->writeFile();
}

void ResultsTable::say(const Trouble& trouble) {
    const std::string problem =
        trouble.busy ? fmt::format("{} is held by another program", path_.string()) : trouble.what;
    std::string line = problem;
    // Never of a file that couldn't be written, which tells of itself.
    if (!waiting_->empty() && waiting_->isInFile())
        line += trouble.busy ? fmt::format("; the results that it can't take yet wait in {}, and go in as soon as it "
                                           "lets go",
                                           waitingResultsFile)
                             : fmt::format("; the results that it can't take wait in {}", waitingResultsFile);
    said_.report(problem, line);
}

void ResultsTable::requireReadable() const {
    requireUsableTable(path_);
}

bool ResultsTable::prepare() {
    const bool isFirst = !prepared_;
    // As a program that was cut short as it made the file leaves it; SQLite would make a table in it without a word.
    if (const std::optional<FileState> state = fileStateAt(path_); isFirst && state && state->size == 0)
        reportProblem(fmt::format("{} is empty, as a program cut short as it made it leaves it; the game makes it anew",
                                  path_.string()));
    // Only the first menu waits for another program, and then for a moment.
    const Attempt brought = bringUp({.busyTimeoutMs = isFirst ? usualBusyTimeoutMs : 0});
    prepared_ = true;
    // Played on, the game would show no result, and could count none. A table that another program only keeps from
    // being written, as a writer does, is read and completed at the next chance.
    if (isFirst && brought.trouble && brought.trouble->busy && !brought.read)
        refuseSave(path_, "another program holds it, and keeps the game from reading it");
    concludeUse(brought);
    return brought.done;
}

bool ResultsTable::clear() {
    // A table without rows is left alone, so that a reset that fails here always leaves rows behind. One that goes
    // aside goes with all that it holds, which the reset would remove.
    const std::optional<bool> holds = findRows(false);
    if (holds == false) {
        forgetResults();
        return true;
    }
    std::optional<FileId> emptied;
    const Attempt cleared = attempt(
        {.busyTimeoutMs = resetBusyTimeoutMs, .durable = true},
        [&](Database& db) {
            emptied = regularFileAt(path_);
            // A reset writes nothing into a file that every other use would refuse: the file goes aside as it is, and
            // the reset goes on without it. The table is taken for the write before it is checked, as every use takes
            // it, so that another program that writes while the reset waits for it is checked as it left the table, and
            // nothing can come between the check and the deletion.
            SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
            requireUsable(db, true);
            db.exec("DELETE FROM levelInfo");
            transaction.commit();
        },
        false);
    if (cleared.trouble)
        say(*cleared.trouble);
    // A damaged file is moved aside, and takes its rows with it.
    if (!cleared.done && standsAt(path_))
        return false;
    forgetResults();
    // The next use finds the file that the reset emptied, whichever it was, and tells of no other program's doing.
    if (cleared.done)
        last_ = LastUse{.file = emptied};
    return true;
}

void ResultsTable::forgetResults() {
    waiting_->clearRows();
    added_.clear();
    held_ = Rows{};
    // The table stays empty until the next menu fills it again, which a launch after a reset that was cut short goes
    // by; and it is no file that another program lowered.
    if (last_)
        last_->rows.clear();
}

std::optional<bool> ResultsTable::holdsRows() {
    return findRows(true);
}

std::optional<bool> ResultsTable::findRows(bool keepsRows) {
    // Opening a missing file would make one.
    if (!standsAt(path_))
        return false;
    std::optional<bool> holds;
    const Attempt asked = attempt(
        {.busyTimeoutMs = usualBusyTimeoutMs},
        [&holds](Database& db) {
            // One read, so that the table that is counted is the one that was checked.
            SQLite::Transaction transaction(db, SQLite::TransactionBehavior::DEFERRED);
            holds =
                requireUsable(db, true).made && db.execAndGet("SELECT EXISTS (SELECT 1 FROM levelInfo)").getInt() != 0;
            transaction.commit();
        },
        keepsRows);
    if (asked.trouble)
        say(*asked.trouble);
    // A file that went aside holds the rows that it gave to what waits for the table made anew.
    if (!holds && !standsAt(path_))
        return asked.keptRows;
    return holds;
}

bool ResultsTable::isUpToDate() const {
    return held_ && complete_ && waiting_->empty();
}

const Rows& ResultsTable::heldRows() const {
    static const Rows none;
    return held_ ? *held_ : none;
}

LevelInfo ResultsTable::row(LevelKey level) const {
    const Rows& held = heldRows();
    const auto found = held.find(level);
    const LevelInfo row = waiting_->merged(level, found == held.end() ? LevelInfo{} : found->second);
    const auto added = added_.find(level);
    return held_ || added == added_.end() ? row : withAdded(row, added->second);
}

Rows ResultsTable::shown() const {
    Rows shown;
    const auto add = [&](const LevelKey& level) {
        if (!shown.contains(level))
            shown.emplace(level, row(level));
    };
    for (const auto& [level, row] : heldRows())
        add(level);
    for (const auto& [level, row] : waiting_->rows())
        add(level);
    for (const auto& [level, added] : added_)
        add(level);
    return shown;
}

void ResultsTable::record(const PlayRecord& record, bool durable) {
    const auto& [level, recorded, added] = record;
    LevelInfo atLeast = recorded;
    // Counts that were read are raised at once. Those that nobody read yet can't be raised to, and what play adds waits
    // to be added to them; either way the next use adds it to what the file holds by then.
    if (held_) {
        const LevelInfo counted = withAdded(row(level), added);
        if (added.starts != 0)
            atLeast.totalRetry = counted.totalRetry;
        if (added.time != 0s)
            atLeast.levelTime = counted.levelTime;
    }
    Added& sum = added_[level];
    sum.starts += added.starts;
    sum.time += added.time;
    waiting_->add(level, atLeast);
    write(durable);
}

void ResultsTable::takeUpWaiting() {
    waiting_->load();
}

void ResultsTable::writeWaiting() {
    write(false);
}

void ResultsTable::write(bool durable, bool always) {
    if (!prepared_ || (isUpToDate() && !always))
        return;
    concludeUse(bringUp({.durable = durable}));
}

void ResultsTable::concludeUse(const Attempt& brought) {
    if (brought.done) {
        said_.report(std::nullopt);
        return;
    }
    // Nothing waits yet where the table is read at the next chance, which another program's lock is no news of.
    if (!waiting_->empty())
        waiting_->writeFile();
    if (brought.trouble && (!waiting_->empty() || !brought.trouble->busy))
        say(*brought.trouble);
}

std::vector<std::filesystem::path> ResultsTable::flushAtExit() {
    // Which writes what waits into its file again where the table can't take it, unless the file at the path still
    // holds it.
    if (prepared_)
        write(true, true);
    else
        waiting_->keepFile();
    // What play added to counts that were never read is a step from them, which no file can keep.
    if (!held_ && !added_.empty())
        return {path_};
    // Before the first menu the table is left as it is, and only what waited from an earlier launch can be lost.
    if (!waiting_->isInFile())
        return {prepared_ ? path_ : waiting_->path()};
    return {};
}

std::optional<std::string> ResultsTable::waitingFingerprint() const {
    return waiting_->fingerprint();
}

bool ResultsTable::discardWaiting() {
    return waiting_->eraseForReset();
}

const std::filesystem::path& ResultsTable::waitingPath() const {
    return waiting_->path();
}

} // namespace quobble
