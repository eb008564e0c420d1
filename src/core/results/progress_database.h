#pragma once

#include "core/results/level_info.h"
#include "core/results/table_rows.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quobble {

class ResultsTable;
class SaveWriter;

/// Sums over several levels.
struct LevelTotals {
    int completed = 0;
    int starts = 0;
    int score = 0;
    int stars = 0;
    std::chrono::seconds time{};
};

/// The results of every level of every mode, which `ResultsTable` keeps in the table. Its every use runs on the
/// writer's thread, in the order in which the game makes them, so that no tick waits for the disk: a record returns at
/// once. The screens count from memory at once, as the writer last showed the results, with what the game recorded
/// since on top.
class ProgressDatabase {
public:
    /// The profile's `tableCreate` once `prepare` has succeeded.
    static constexpr int currentLayout = 5;

    ProgressDatabase(const std::filesystem::path& directory, SaveWriter& writer);
    ProgressDatabase(const ProgressDatabase&) = delete;
    ProgressDatabase& operator=(const ProgressDatabase&) = delete;
    /// Finishes every use that was posted.
    ~ProgressDatabase();

    // These wait for the writer, on the loop behind a loading screen or within a job of the writer's.

    /// Throws UnreadableSave when the file, or one that SQLite keeps beside it, is there and is a link, or no regular
    /// file that opens for reading and writing.
    void requireReadable() const;
    /// A use of the table, which brings it from any older layout, or from nothing, to one row a level, and puts right
    /// each value that play can't leave in it. A damaged file is moved aside, and so is a table of a shape that the
    /// game doesn't make. The first call waits a moment for another program that holds the table, and throws
    /// UnreadableSave when another program keeps it from being read at all; a later one waits for nobody, and leaves to
    /// the next use what it can't do. Says whether the table is complete.
    bool prepare();
    /// Deletes every row, and forgets the results that wait, but leaves their file to the reset. Says whether no row is
    /// left, even after a power cut. It waits a few seconds for another program that is writing the file.
    bool clear();
    /// Whether the table holds any row; nothing when that can't be told.
    std::optional<bool> holdsRows();
    /// Takes up the results that an earlier session left waiting. Throws UnreadableSave.
    void takeUpWaiting();
    /// What the file of the results that wait holds, in a few letters; nothing when there is none. Throws
    /// UnreadableSave.
    std::optional<std::string> waitingFingerprint() const;
    /// For a reset of all progress: forgets the results that wait, and deletes their file or marks it void. Says
    /// whether the file is gone.
    bool discardWaiting();
    const std::filesystem::path& waitingPath() const;
    /// At the quit: one last use, whatever the game thinks the file holds, as another program may have changed it since
    /// the last; before the first menu, only what waits is written again where it must be. Returns the files in which
    /// some of this launch's results are still not kept, neither in the table nor waiting beside it.
    std::vector<std::filesystem::path> flushAtExit();

    // These return at once.

    /// The same use as `prepare`, for a later menu: `whenDone` hears on the loop, at a drain, whether the table is
    /// complete.
    void prepare(std::function<void(bool complete)> whenDone);
    /// Where the table lacks anything that the game holds, or is still to be read or completed, a use that waits for
    /// nobody; otherwise nothing, not even a look at the file. The game's ticks call it too. While one is posted and
    /// hasn't begun, it stands for this one too, as whatever is posted after it writes what it adds.
    void writeWaiting();
    /// Counts a start. Returns the level's best score so far.
    int recordStart(GameMode mode, int levelNo);
    /// Adds the time of an attempt that was given up.
    void recordTime(GameMode mode, int levelNo, std::chrono::seconds time);
    /// A completion's score, stars and time, in one write: the table holds all of it or none, and has it on the disk
    /// before anything that the completion opens is written, as every later write is the writer's too. The score and
    /// the stars each only rise.
    void recordFinish(GameMode mode, int levelNo, int score, int stars, std::chrono::seconds time);

    LevelInfo level(GameMode mode, int levelNo) const;
    /// Both bounds are included.
    LevelTotals totals(GameMode mode, int firstLevel, int lastLevel) const;
    // Over the levels that were started at least once: those of one mode, or of all.
    LevelTotals playedTotals(GameMode mode) const;
    LevelTotals playedTotals() const;

private:
    /// What the writer last showed: the rows as the game holds them, once it had kept every record up to `kept`.
    struct Shown {
        Rows rows;
        std::uint64_t kept = 0;
    };

    /// Runs the job on the writer and waits for it; within a job, runs it there and then.
    void runOnWriter(const std::function<void()>& job) const;
    /// Has the writer keep the record, and counts it on the loop until it shows that it has.
    void post(const PlayRecord& record, bool durable);
    /// On the writer, after each job: the rows as they are now.
    void show() const;
    /// On the loop: the writer's last rows, with the records that it hasn't kept yet on top.
    const Rows& rows() const;
    LevelTotals sumOver(const std::function<bool(LevelKey, const LevelInfo&)>& counts) const;

    SaveWriter& writer_;
    /// Set by the loop as it posts a `writeWaiting`, and cleared by the writer as that begins.
    std::atomic<bool> waitingWritePending_ = false;
    /// The writer's alone.
    std::unique_ptr<ResultsTable> table_;
    /// The last record that the writer has kept; the writer's alone.
    mutable std::uint64_t keptRecord_ = 0;

    /// Shared: the writer sets it, and the loop reads it, under the mutex, which no disk waits under.
    mutable std::mutex shownMutex_;
    mutable std::optional<Shown> shown_;

    // The loop's alone.
    /// The records that the writer may not have kept yet, in order, numbered `postedRecords_ - size() + 1` to
    /// `postedRecords_`.
    mutable std::deque<PlayRecord> unkept_;
    std::uint64_t postedRecords_ = 0;
    /// The writer's last rows as the loop took them, and what it counts with the unkept records on top.
    mutable Shown taken_;
    mutable Rows counted_;
    mutable bool countedIsCurrent_ = false;
};

} // namespace quobble
