#pragma once

#include "core/game_mode.h"
#include "core/saves/records.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace quobble {

/// One JSON file, read and written whole; nothing is cached. Trouble is reported on stderr, but for a file that is
/// there and can't be read at all, which throws UnreadableSave.
template <class Record>
class SaveFile {
public:
    explicit SaveFile(std::filesystem::path path, Record fresh = {})
        : path_(std::move(path)), fresh_(std::move(fresh)) {}

    /// A missing file reads as a new one. So does a damaged one, which is moved aside; a value of no use takes the one
    /// of a new file.
    Record read() const;
    /// Keeps the keys that the game doesn't know, and leaves the file alone when nothing would change.
    void write(const Record& record) const;
    /// Reads, changes and writes. Returns the changed record.
    Record update(const std::function<void(Record&)>& change) const;

private:
    friend class SaveFiles;

    /// Makes the file unless a sound one is there, and says whether it did. One that is there has its values of no use
    /// put right.
    bool createIfMissing() const;

    std::filesystem::path path_;
    Record fresh_;
};

/// The player's files in the documents directory.
class SaveFiles {
public:
    explicit SaveFiles(std::filesystem::path directory) : directory_(std::move(directory)) {}

    SaveFile<Profile> profile() const;
    SaveFile<Items> items() const;
    SaveFile<StageProgress> stageProgress(GameMode mode) const;
    SaveFile<SeasonRecord> seasonRecord(GameMode season) const;

    /// Reads every file that is there, and throws UnreadableSave for the first that can't be read.
    void requireReadable() const;
    /// Creates the profile, the classic progress and the items, or upgrades older ones, and counts the launch.
    void prepare() const;
    /// Creates whichever of a season's two files is missing.
    void prepareSeason(GameMode season) const;
    /// The same, and counts the entry in `modePlayed`.
    void enterSeason(GameMode season) const;
    /// Deletes every file but the items, and the results that wait for the table. Returns those that are still there.
    std::vector<std::filesystem::path> eraseProgress() const;
    /// Deletes what writes of the game's files left when they were cut short. No other game may be using the files.
    void removeDrafts() const;

    const std::filesystem::path& directory() const { return directory_; }
    /// Stands beside the saves while a reset of all progress is under way.
    std::filesystem::path resetNote() const { return directory_ / "reset-progress.pending"; }

private:
    /// Every file but the items, and the results that wait for the table.
    std::vector<std::filesystem::path> progressFiles() const;

    std::filesystem::path directory_;
};

} // namespace quobble
