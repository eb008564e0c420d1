#pragma once

#include "core/results/level_info.h"
#include "core/results/table_companions.h"
#include "core/results/table_rows.h"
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
enum class TransactionBehavior;
} // namespace SQLite

namespace quobble {

class WaitingResults;
struct Pace;

/// The results of every level of every mode, as the writer keeps them: `ProgressDatabase` has it used on the writer's
/// thread alone, or by the loop while the writer waits.
///
/// The table is open only while the game uses it: each use opens the file that stands at the path then, with the
/// start's checks, reads its rows, and in the same transaction writes back whatever the file holds less of than the
/// game, and closes it. Between two uses the table keeps SQLite's rollback journal, which is gone once a write ends,
/// and nothing of the game's is open, cached or kept beside the file, so whatever another program does to it meanwhile,
/// a copy over it, a restore, a rename, a deletion, the next use meets as it is: the file keeps its own rows and takes
/// every result that the game holds, and the game takes up what the file holds more of. A journal or a log that
/// another file left beside it is never read into it. A file that the game sets aside, as damaged or of a shape that it
/// doesn't make, takes nothing with it: every row that can still be read of it, and all that the game holds, wait on
/// the disk before it is moved, and the table made anew takes them.
///
/// Before a use writes anything into a file that is another than the last use's, or that stands where none did, every
/// result that the game holds waits beside the saves, on the disk: whatever then befalls that file, or the game, a
/// later use takes them in. A file that isn't just as the last use left it, by its size and times, or that no use of
/// this launch has left, is checked by SQLite before its rows are read or it is written, and set aside as damaged where
/// it fails. The screens count what the game holds, so that no lock of another program's holds them up. Play waits for
/// no other program that holds the file, but for a moment at the first menu: a result that can't be written yet waits
/// beside the saves, and is counted as written, and the game's ticks try again. A level's starts and time played are
/// counts, which a use adds to what the file holds since the game's last use of it. What goes wrong with a use is said
/// once, until it changes.
class ResultsTable {
public:
    explicit ResultsTable(const std::filesystem::path& directory);
    ~ResultsTable();

    /// Throws UnreadableSave when the file, or one that SQLite keeps beside it, is there and is a link, or no regular
    /// file that opens for reading and writing.
    void requireReadable() const;
    /// A use of the table, which brings it from any older layout, or from nothing, to one row a level, and puts right
    /// each value that play can't leave in it. A damaged file is moved aside, and so is a table of a shape that the
    /// game doesn't make; an empty file at the first call is said, and made anew. The first call waits a moment for
    /// another program that holds the table, and throws UnreadableSave when another program keeps it from being read at
    /// all; a later one waits for nobody, and leaves to the next use what it can't do. Says whether the table is
    /// complete.
    bool prepare();
    /// Deletes every row, and forgets the results that wait, but leaves their file to the reset. Says whether no row is
    /// left, even after a power cut. It waits a few seconds for another program that is writing the file.
    bool clear();
    /// Whether the table holds any row; nothing when that can't be told. A table that the game can't use is set aside,
    /// and holds the rows that can still be read of it, which wait for the table made anew.
    std::optional<bool> holdsRows();

    /// Takes up the results that an earlier session left waiting. Throws UnreadableSave.
    void takeUpWaiting();
    /// Where the table lacks anything that the game holds, or is still to be read or completed, a use that waits for
    /// nobody; otherwise nothing, not even a look at the file. The game's ticks call it too.
    void writeWaiting();
    /// What the file of the results that wait holds, in a few letters; nothing when there is none. Throws
    /// UnreadableSave.
    std::optional<std::string> waitingFingerprint() const;
    /// For a reset of all progress: forgets the results that wait, and deletes their file or marks it void. Says
    /// whether the file is gone.
    bool discardWaiting();
    const std::filesystem::path& waitingPath() const;

    /// The row must hold at least the record's, with its counts added, now or once the table is free. Where `durable`,
    /// a write that goes in now is on the disk before this returns.
    void record(const PlayRecord& record, bool durable);
    /// Every level that the game holds anything of, as the screens count it.
    Rows shown() const;

    /// At the quit: one last use, whatever the game thinks the file holds, as another program may have changed it since
    /// the last; before the first menu, only what waits is written again where it must be. Returns the files in which
    /// some of this launch's results are still not kept, neither in the table nor waiting beside it.
    std::vector<std::filesystem::path> flushAtExit();

private:
    /// What kept a use of the table from its end.
    struct Trouble {
        std::string what;
        /// Another program held the table.
        bool busy = false;
    };
    /// How a use of the table ended. A file that is set aside, with a line of its own, is no trouble: the use is made
    /// again on the file there now.
    struct Attempt {
        bool done = false;
        std::optional<Trouble> trouble;
        /// The use read the file, whatever else it did.
        bool read = false;
        /// The use set the file aside, and some of its rows wait for the table made anew.
        bool keptRows = false;
    };
    /// How far the work of a use that brings the table up came.
    struct Reached {
        bool read = false;
        /// The commit went into the file that stands at the path.
        bool atPath = false;
    };
    /// The file that the last use read, and what it held once the use was done.
    struct LastUse {
        std::optional<FileId> file;
        Rows rows;
        /// How the use left the file, where it committed into the one at the path.
        std::optional<FileState> state;
        /// The game set that file aside, in play, and said so.
        bool setAside = false;
    };

    /// Opens the file at the path, runs `work` on it, and closes it. Beside another file than the last use's, a journal
    /// or a log that another program uses keeps it from being opened at all, and one that it left is set aside; a
    /// damaged file is set aside, with its rows where `keepsRows`, as a reset of all progress doesn't keep them.
    Attempt attempt(const Pace& pace, const std::function<void(SQLite::Database&)>& work, bool keepsRows = true);
    /// Whether the file at the path is the one that the last use read, or none has been read.
    bool isLastUsesFile() const;
    /// What every use makes sure of before it reads or writes anything of the table: that it is of a shape that the
    /// game makes, and, where `check`, that SQLite finds its pages whole. Throws SQLite::Exception, as a damaged file
    /// does.
    static Layout requireUsable(SQLite::Database& db, bool check);
    /// Leaves the table in the journal's mode, and closes the connection.
    static void letGo(std::unique_ptr<SQLite::Database> db);
    /// Sets a damaged file aside, with its log and the log's index as they stand. Where `keepsRows`, every row that
    /// can still be read of it waits for the table made anew, and so does all that the game holds, on the disk before
    /// the file is moved: where that can't be written, the file stays, and this says nothing. Otherwise says whether
    /// any of its rows wait.
    std::optional<bool> setAside(std::unique_ptr<SQLite::Database> db, std::string_view reason, bool keepsRows);
    /// The use that brings the table and the game up to each other, durable where a file of what waits stands.
    Attempt bringUp(Pace pace);
    /// Its work, in one transaction, on the file that stood at the path as the use began, if any did, which is first
    /// checked for damage where `check`. `durable` where the commit is on the disk once it returns.
    void exchangeRows(SQLite::Database& db, SQLite::TransactionBehavior behaviour,
                      const std::optional<FileId>& standing, bool check, bool durable, Reached& reached);
    /// What the file that holds `file` lacks of what the game holds, row by row, as it must hold it.
    Rows owedTo(const Rows& file) const;
    /// What another program did to the file since the last use, if anything.
    struct News {
        std::string what;
        /// What the game does of it, which is said only once it holds.
        std::string promise;
    };
    std::optional<News> whatBefell(const Rows& file, const std::optional<FileId>& standing) const;
    /// Says it once, until it changes, with its promise once what the file lacks waits on the disk.
    void tell(const std::optional<News>& news);
    /// Raises what the game holds to what the file does.
    void takeUp(const Rows& file);
    /// Before a use writes into a file that may hold none of it, or a file is set aside: every result that the game
    /// holds waits, on the disk. Says whether it all does.
    bool keepAllWaiting();
    /// After a use that brings the table up: a trouble that has gone may be said again, and otherwise what waits is
    /// kept beside the saves and the trouble said.
    void concludeUse(const Attempt& brought);
    /// Says the trouble, once until it changes, in the one wording that it has whichever use met it.
    void say(const Trouble& trouble);
    /// Whether the table holds any row, as `holdsRows`, where a table that goes aside gives its rows to what waits only
    /// where `keepsRows`.
    std::optional<bool> findRows(bool keepsRows);
    /// After a reset of all progress: there are none, and none wait.
    void forgetResults();
    /// Whether the table has been read and completed, and holds every result, as far as the last use knows.
    bool isUpToDate() const;
    /// What the files that the game read held of each of its levels, with what it has written since; none while it has
    /// read none.
    const Rows& heldRows() const;
    /// The level as the screens count it.
    LevelInfo row(LevelKey level) const;
    /// A use where one is due, or `always`; what can't be written waits beside the saves.
    void write(bool durable, bool always = false);

    std::filesystem::path path_;
    /// What the table at the path may lack.
    std::unique_ptr<WaitingResults> waiting_;
    /// Whether `prepare` has run: nothing is written before the start has found every file usable.
    bool prepared_ = false;
    /// Whether the last use gave the table the game's layout and a row for each level.
    bool complete_ = false;
    std::optional<Rows> held_;
    /// What play added to a level's counts since the last use that wrote them into the file at the path, counted on
    /// top of `held_`, and of what waits, only while the table is unread.
    std::map<LevelKey, Added> added_;
    std::optional<LastUse> last_;
    /// What went wrong with the last use of the table.
    ProblemSaidOnce said_;
    /// What another program did to the file.
    ProblemSaidOnce befell_;
};

} // namespace quobble
