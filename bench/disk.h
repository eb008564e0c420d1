#pragma once

#include "desktop/documents.h"
#include "figures.h"
#include "support/process.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace quobble {

/// Whether the folder's file system keeps its files in memory, where a sync costs nothing.
bool isInMemory(const std::filesystem::path& directory);

/// A new folder on a disk: in the temporary directory, or where that is in memory, beside this program. Throws, saying
/// that `what` can't be measured on a disk, where neither is on one.
std::unique_ptr<TemporaryDirectory> folderOnADisk(std::string_view what);

/// Drops the file's pages from the page cache, so that its next reads go to the disk.
void dropFromPageCache(const std::filesystem::path& file);

/// What the other process synced to the disk while it kept it busy, from its first sync.
struct Synced {
    double mebibytes = 0;
    Stopwatch::duration time{};

    double mebibytesASecond() const;
};

/// Another process of this program, which writes a file of its own into the folder and syncs it, over and over, beside
/// whatever this one does there. Making one returns once it has synced the file a first time. It stops when `stop` is
/// called or this is gone, and the file, which has no name in the folder, goes with the process however it ends.
class BusyDisk {
public:
    explicit BusyDisk(const std::filesystem::path& folder);
    ~BusyDisk();

    /// Tells it to stop, and waits until it has.
    Synced stop();

private:
    Process writer_;
    Stopwatch::time_point firstSync_;
    std::optional<Synced> synced_;
};

/// The other process's work, in this one: until SIGTERM, it writes the file anew and syncs it, and says so in a line
/// on the standard output after each sync.
void keepTheDiskBusy(const std::filesystem::path& folder);

} // namespace quobble
