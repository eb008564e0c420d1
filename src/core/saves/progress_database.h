#pragma once

#include "core/saves/level_info.h"
#include "core/saves/table_connection.h"
#include "engine/log.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
} // namespace SQLite

namespace quobble {

class WaitingResults;

/// Sums over several levels.
struct LevelTotals {
    int completed = 0;
    int starts = 0;
    int score = 0;
    int stars = 0;
    std::chrono::seconds time{};
};

/// The results of every level of every mode. The table is read once, when the first menu readies it, and kept: the
/// screens count what it held then and what the game has written since, so that no lock of another program's holds them
/// up, and only writes go to the table. A read that fails is tried again at each later chance, and until one succeeds,
/// what play adds to a count waits to be added to what the table holds. Play waits for no other program that holds the
/// file, but for a moment at the first menu: a result that can't be written yet waits beside the saves, and is counted
/// as written. Each write goes to the file that stands at the path then, and a table that another program replaced or
/// deleted takes every result that the game holds, as a table that the game hasn't read. What goes wrong with a write
/// is said once, until it changes.
class ProgressDatabase {
public:
    /// The profile's `tableCreate` once `prepare` has succeeded.
    static constexpr int currentLayout = 5;

    /// The file is opened when it is first needed, and then stays open.
    explicit ProgressDatabase(const std::filesystem::path& directory);
    ~ProgressDatabase();

    /// Throws UnreadableSave when the file, or one that SQLite keeps beside it, is there and is a link, or no regular
    /// file that opens for reading and writing.
    void requireReadable() const;
    /// Brings the table from any older layout, or from nothing, to one row a level, and puts right each value that play
    /// can't leave in it. A damaged file is moved aside, and so is a table of a shape that the game doesn't make. The
    /// first call reads the table, waiting a moment for another program that holds it, and throws UnreadableSave when
    /// another program keeps it from being read at all; a later one waits for nobody, and leaves to the next what it
    /// can't do. Says whether the table is complete.
    bool prepare();
    /// Deletes every row, and forgets the results that wait, but leaves their file to the reset. Says whether no row is
    /// left, even after a power cut. It waits a few seconds for another program that is writing the file.
    bool clear();
    /// Whether the table holds any row; nothing when that can't be told.
    std::optional<bool> holdsRows();

    /// Takes up the results that an earlier session left waiting. Throws UnreadableSave.
    void takeUpWaiting();
    /// Writes the results that wait, if there are any, without waiting for the table, and reads or completes the table
    /// where that is still to be done, or writes every result into a table that another program deleted or replaced
    /// meanwhile. The game's ticks call it too.
    void writeWaiting();
    /// What the file of the results that wait holds, in a few letters; nothing when there is none. Throws
    /// UnreadableSave.
    std::optional<std::string> waitingFingerprint() const;
    /// For a reset of all progress: forgets the results that wait, and deletes their file or marks it void. Says
    /// whether the file is gone.
    bool discardWaiting();
    const std::filesystem::path& waitingPath() const;

    LevelInfo level(GameMode mode, int levelNo) const;
    /// Both bounds are included.
    LevelTotals totals(GameMode mode, int firstLevel, int lastLevel) const;
    // Over the levels that were started at least once: those of one mode, or of all.
    LevelTotals playedTotals(GameMode mode) const;
    LevelTotals playedTotals() const;

    /// Counts a start. Returns the level's best score so far.
    int recordStart(GameMode mode, int levelNo);
    /// Adds the time of an attempt that was given up.
    void recordTime(GameMode mode, int levelNo, std::chrono::seconds time);
    /// A completion's score, stars and time, in one write: the table holds all of it or none, and has it on the disk
    /// before anything that the completion opens is written. The score and the stars each only rise.
    void recordFinish(GameMode mode, int levelNo, int score, int stars, std::chrono::seconds time);

    /// At the quit: tries once more every write that failed, whatever the reason, and writes every result back into a
    /// table that another program deleted or replaced. Returns the files in which some of this launch's results are
    /// still not kept, neither in the table nor waiting beside it.
    std::vector<std::filesystem::path> flushAtExit();

private:
    using Rows = std::map<LevelKey, LevelInfo>;
    /// What play added to a level's counts while the table was unread.
    struct Added {
        int starts = 0;
        std::chrono::seconds time{};
    };
    /// What kept a use of the table from its end.
    struct Trouble {
        std::string what;
        /// Another program held the table.
        bool busy = false;
    };
    /// How a use of the table ended. A damaged file is set aside with a line of its own, and is no trouble.
    struct Attempt {
        bool done = false;
        std::optional<Trouble> trouble;
    };

    /// Runs `work` on the table, and sets a damaged file aside.
    Attempt attempt(const std::function<void(SQLite::Database&)>& work);
    /// Says the trouble, once until it changes, in the one wording that it has whichever use met it.
    void say(const Trouble& trouble);
    /// Another program took the file that the game read from the path: what the game holds goes into the file there
    /// now, which is read as anew.
    void tableLost(TableLoss loss);
    /// Sets the table's results as read, and adds to them what play added meanwhile.
    void remember(Rows rows);
    /// After a reset of all progress: there are none, and none wait.
    void forgetResults();
    /// Whether the table at the path has been read and completed, and holds every result.
    bool isUpToDate() const;
    /// Within the columns' ranges.
    static LevelInfo withAdded(LevelInfo row, const Added& added);
    /// What the table held of each of the game's levels when it was read, with what the game has written since; none
    /// while it is unread.
    const Rows& storedRows() const;
    /// The level as the screens count it.
    LevelInfo row(LevelKey level) const;
    /// Over the levels for which `counts` holds, as the screens see them.
    LevelTotals sumOver(const std::function<bool(LevelKey, const LevelInfo&)>& counts) const;
    /// The row must hold at least `atLeast`, with `added` added to its counts, now or once the table is free. Where
    /// `durable`, a write that goes in now is on the disk before this returns.
    void record(LevelKey level, LevelInfo atLeast, Added added, bool durable = false);
    /// What `writeWaiting` does, waiting for the disk where `durable`.
    void write(bool durable);

    std::unique_ptr<WaitingResults> waiting_;
    TableConnection table_;
    /// Whether `prepare` has run: nothing is written before the start has found every file usable.
    bool prepared_ = false;
    std::optional<Rows> stored_;
    /// While the table is unread.
    std::map<LevelKey, Added> added_;
    /// What went wrong with the last use of the table.
    ProblemSaidOnce said_;
};

} // namespace quobble
