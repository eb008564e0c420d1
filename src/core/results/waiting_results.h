#pragma once

#include "core/results/level_info.h"
#include "core/saves/save_files.h"
#include "engine/log.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Results that the table couldn't take when they were made, because another program was writing to it.
namespace quobble {

/// What each level's row must hold at least once the table takes it. Each is a whole row and not a step from the one
/// before, so that a row that is written twice, as when the game is stopped between writing it and forgetting it, comes
/// out the same.
class WaitingResults {
public:
    explicit WaitingResults(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }

    /// Takes up those that an earlier session left, unless a reset took them away, once a launch, on top of those added
    /// before. A row of no level of the game is left out, and a value of no use in the row of a level is 0, as in a new
    /// row, each told in a line for the file; a file that isn't of the right shape is moved aside. Throws
    /// UnreadableSave.
    void load();
    bool empty() const { return rows_.empty(); }
    const std::map<LevelKey, LevelInfo>& rows() const { return rows_; }
    /// There may be a file, whose deletion must wait until the table's write of what it holds has reached the disk.
    bool onDisk() const { return onDisk_; }
    /// Counts, times and the best score and stars only rise, and a best time only falls, each within its column's
    /// range.
    void add(LevelKey level, const LevelInfo& atLeast);
    /// The row as the table will hold it once it has taken what waits for it.
    LevelInfo merged(LevelKey level, const LevelInfo& stored) const;
    /// Whether, as far as the game knows, the file at the path holds them all: it wrote them there, or read them from
    /// there, and has added none since.
    bool isInFile() const { return inFile_; }
    /// Writes them beside the saves, so that a quit loses none, unless the file at the path already holds them as the
    /// game would write them, which it reads to make sure: another program may have deleted or replaced it since. A
    /// file that this launch hasn't taken up yet is taken up first, so that what an earlier session left in it stays.
    /// Says whether it holds them all now.
    bool writeFile();
    /// The same, but a file that still holds what the game read there, values of no use and all, stays as it is.
    bool keepFile();
    /// For once the table holds them: forgets them and deletes the file.
    void clearDelivered();
    /// Forgets them in memory only, and leaves the file to a reset of all progress, which deletes it as one of its own.
    void clearRows();

    /// What the file holds now, in a few letters, which another text almost surely doesn't give; nothing when there is
    /// no file. Throws UnreadableSave.
    std::optional<std::string> fingerprint() const;
    /// For a reset of all progress: forgets them and deletes the file, or where it can't be deleted, marks what it
    /// holds as void, so that no launch takes it up. Says whether the file is gone.
    bool eraseForReset();

private:
    std::filesystem::path voidedPath() const { return path_.parent_path() / voidedResultsFile; }
    /// The file at the path holds what the game last wrote or read there, as a link never does. Throws nothing.
    bool holdsWritten() const;
    /// What `load` reads of the file, in place of what is held.
    void readFile();
    bool write();

    std::filesystem::path path_;
    std::map<LevelKey, LevelInfo> rows_;
    /// The file holds what `rows_` does.
    bool inFile_ = true;
    /// What the file held when the game last wrote it or read it.
    std::optional<std::string> written_;
    /// It holds what the game would write, and no value of no use.
    bool tidy_ = true;
    /// There may be a file to delete.
    bool onDisk_ = false;
    /// Whether `load` has run.
    bool takenUp_ = false;
    /// Why the file could not be written the last time.
    ProblemSaidOnce said_;
};

} // namespace quobble
