#pragma once

#include "core/game_mode.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SQLite {
class Database;
class Exception;
} // namespace SQLite

namespace quobble {

class WaitingResults;

/// One level's row.
struct LevelInfo {
    /// How often it was started.
    int totalRetry = 0;
    // The best of each, not necessarily from one attempt.
    int levelScore = 0;
    int totalStar = 0;
    /// Summed over all attempts.
    std::chrono::seconds levelTime{};
    /// 0 until it is completed.
    std::chrono::seconds levelBestTime{};
};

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
/// up, and only writes go to the table. Play never waits for another program that holds the file: a result that can't
/// be written yet waits beside the saves, and is counted as written. What goes wrong with a write is said once, until
/// it changes.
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
    /// it still can't; a later one waits for nobody, and leaves to the next what it can't do.
    bool prepare();
    /// Deletes every row, and forgets the results that wait, but leaves their file to the reset. Says whether no row is
    /// left, even after a power cut. It waits a few seconds for another program that is writing the file.
    bool clear();
    /// Whether the table holds any row; nothing when that can't be told.
    std::optional<bool> holdsRows();

    /// Takes up the results that an earlier session left waiting. Throws UnreadableSave.
    void takeUpWaiting();
    /// Writes the results that wait, if there are any, without waiting for the table.
    void writeWaiting();
    /// The same, for the game's ticks: only while another program held the table at the last try, and quietly.
    void retryWaiting();
    /// What the file of the results that wait holds, in a few letters; nothing when there is none. Throws
    /// UnreadableSave.
    std::optional<std::string> waitingFingerprint() const;
    /// For a reset of all progress: forgets the results that wait, and deletes their file or marks it void. Says
    /// whether the file is gone.
    bool discardWaiting();
    const std::filesystem::path& waitingPath() const;

    LevelInfo level(GameMode mode, int levelNo);
    /// Both bounds are included.
    LevelTotals totals(GameMode mode, int firstLevel, int lastLevel);
    // Over the levels that were started at least once: those of one mode, or of all.
    LevelTotals playedTotals(GameMode mode);
    LevelTotals playedTotals();

    /// Counts a start. Returns the level's best score so far.
    int recordStart(GameMode mode, int levelNo);
    /// The score and the stars each only rise.
    void recordResult(GameMode mode, int levelNo, int score, int stars);
    /// Adds an attempt's time. That of a completion may also be the new best.
    void recordTime(GameMode mode, int levelNo, std::chrono::seconds time, bool completed);
    /// A completion's score, stars and time, in one write: the table holds all of it or none.
    void recordFinish(GameMode mode, int levelNo, int score, int stars, std::chrono::seconds time);

    /// At the quit: tries once more every write that failed, whatever the reason. Returns the files in which some of
    /// this launch's results are still not kept, neither in the table nor waiting beside it.
    std::vector<std::filesystem::path> flushAtExit();

private:
    using Key = std::pair<GameMode, int>;
    using Rows = std::map<Key, LevelInfo>;

    SQLite::Database& connection();
    /// Says whether `work` ran to its end. What goes wrong is reported, unless `onTrouble` is given, which is told
    /// instead; a damaged file is moved aside either way.
    bool attempt(const std::function<void(SQLite::Database&)>& work,
                 const std::function<void(const SQLite::Exception&)>& onTrouble = {});
    /// The file is gone, or is about to be: the table that takes its place starts with no results.
    void forgetTable();
    /// What the table held of each of the game's levels when it was read, with what the game has written since.
    const Rows& storedRows();
    /// The level's row in those, or a new one.
    LevelInfo storedLevel(Key level);
    /// Over the levels for which `counts` holds, as the screens see them.
    LevelTotals sumOver(const std::function<bool(Key, const LevelInfo&)>& counts);
    /// The row must hold at least this, now or once the table is free.
    void record(GameMode mode, int levelNo, const LevelInfo& atLeast);

    std::filesystem::path path_;
    std::unique_ptr<SQLite::Database> connection_;
    std::optional<Rows> stored_;
    std::unique_ptr<WaitingResults> waiting_;
    /// Another program held the table at the last try.
    bool tableBusy_ = false;
    /// What went wrong with the last write, as it was said; empty when it went in.
    std::string lastTrouble_;
};

} // namespace quobble
