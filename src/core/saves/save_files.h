#pragma once

#include "core/game_mode.h"
#include "core/saves/records.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace quobble {

class SaveWriter;

/// Beside the saves, while results wait for the table of results to take them.
inline constexpr std::string_view waitingResultsFile = "waiting-results.txt";
/// Beside it, while it holds results that a reset of all progress took away and could not delete.
inline constexpr std::string_view voidedResultsFile = "waiting-results.void";

/// What a deletion of the progress files leaves for the loop to know.
struct ErasedProgress {
    /// The files that are still there.
    std::vector<std::filesystem::path> left;
    /// Whether the items' file lacks some of what the game holds of them, as their last write failed.
    bool itemsUnwritten = false;
};

/// What a session knows of one file.
template <class Record>
struct KeptSave;

/// One JSON file, read and written whole. It is read once a session, at its first use, and kept: every copy of its
/// `SaveFiles` shares what it holds, and each write keeps what it wrote, even where the file can't take it, so that the
/// next write and the quit try again. What is kept is the loop's, and answers at once; the write itself runs on the
/// writer's thread, with the text that the loop made, after every use and write posted before it. Trouble is reported
/// on stderr, a failed write once until its reason changes, but for a file that is there and can't be read at all,
/// which throws UnreadableSave.
template <class Record>
class SaveFile {
public:
    /// A missing file reads as a new one. So does a damaged one, which is moved aside; a value of no use takes the one
    /// of a new file.
    Record read() const;
    /// Keeps the keys that the game doesn't know, and leaves the file alone when nothing would change.
    void write(const Record& record) const;
    /// Reads, changes and writes. Returns the changed record, with each count held to its range.
    Record update(const std::function<void(Record&)>& change) const;

private:
    friend class SaveFiles;

    SaveFile(std::filesystem::path path, Record fresh, std::shared_ptr<KeptSave<Record>> kept, SaveWriter& writer)
        : path_(std::move(path)), fresh_(std::move(fresh)), kept_(std::move(kept)), writer_(&writer) {}

    /// Makes the file unless a sound one is there, and says whether it did. One that is there has its values of no use
    /// put right.
    bool createIfMissing() const;
    /// The files of the four- and five-episode games end in the coming-soon card, which makes way for the new
    /// episodes.
    void upgradeClassicProgress() const requires std::is_same_v<Record, StageProgress>;
    /// Parses it now unless it has been.
    void require() const;
    /// Reads it unless it has been read, or else checks that it still opens. Throws UnreadableSave.
    void check() const;
    /// Writes it again if its last write failed, or if another program deleted it. Says whether it holds all that the
    /// game counted. With the writer idle.
    bool flush() const;

    std::filesystem::path path_;
    Record fresh_;
    std::shared_ptr<KeptSave<Record>> kept_;
    SaveWriter* writer_;
};

/// The player's files in the documents directory.
class SaveFiles {
public:
    /// Its writes go through `writer`, which must outlive every copy.
    SaveFiles(std::filesystem::path directory, SaveWriter& writer);

    SaveFile<Profile> profile() const;
    SaveFile<Items> items() const;
    SaveFile<StageProgress> stageProgress(GameMode mode) const;
    SaveFile<SeasonRecord> seasonRecord(GameMode season) const;

    /// Reads every file that is there and hasn't been read, and throws UnreadableSave for the first that can't be
    /// read. Of those that have been, it checks that they still open.
    void requireReadable() const;
    /// Creates the profile, the classic progress and the items, or upgrades older ones, and counts the launch.
    void prepare() const;
    /// Creates whichever of a season's two files is missing.
    void prepareSeason(GameMode season) const;
    /// The same, and counts the entry in `modePlayed`.
    void enterSeason(GameMode season) const;
    /// Deletes every file but the items, once every write posted before is done, and forgets them. Returns those that
    /// are still there. It waits for the writer; the options screen's reset takes the two halves below instead.
    std::vector<std::filesystem::path> eraseProgress() const;
    /// The deletion of every file but the items, and nothing that the loop keeps: for a job of the writer's, which runs
    /// after every write of the files that was posted before it. The loop must post none until it has forgotten them:
    /// `resetAllProgress` has the writer drop the replies of the jobs posted before it, and the screen that asks keeps
    /// the player's hands off.
    ErasedProgress deleteProgress() const;
    /// On the loop, once `deleteProgress` has run: each file is read again at its next use. The items are no
    /// progress, and keep what could not be written of them yet.
    void forgetProgress(const ErasedProgress& erased) const;
    /// At the quit: writes once more every file whose last write failed, and every one that the game found or made
    /// and that another program deleted since; one that another program put in its place stands. Returns those that
    /// still hold less than the game counted.
    std::vector<std::filesystem::path> flushAtExit() const;
    /// Deletes what writes of the game's files left when they were cut short. No other game may be using the files.
    void removeDrafts() const;

    const std::filesystem::path& directory() const { return directory_; }
    /// Stands beside the saves while a reset of all progress is under way.
    std::filesystem::path resetNote() const { return directory_ / "reset-progress.pending"; }

private:
    struct Kept;

    /// Calls `visit` with each file.
    template <class Visit>
    void forEachFile(const Visit& visit) const;
    /// Every file but the items.
    std::vector<std::filesystem::path> progressFiles() const;

    std::filesystem::path directory_;
    std::shared_ptr<Kept> kept_;
    SaveWriter* writer_;
};

} // namespace quobble
