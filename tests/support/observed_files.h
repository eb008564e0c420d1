#pragma once

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <string>

namespace quobble {

/// Stands in for SQLite's own way to the files while it lives, as the one that every connection opened meanwhile takes,
/// and tells what SQLite asks of it: the sleeps of a busy wait, and the syncs. Each connection that was opened through
/// it must be closed before it goes.
class ObservedFiles {
public:
    ObservedFiles();
    ObservedFiles(const ObservedFiles&) = delete;
    ObservedFiles& operator=(const ObservedFiles&) = delete;
    ~ObservedFiles();

    /// How often a connection slept, as it does while it waits for another program's lock.
    int sleeps() const { return sleeps_; }
    // Called at each write and each sync of a file, with the file's name, on the thread of the connection.
    std::function<void(const std::string& file)> onWrite;
    std::function<void(const std::string& file)> onSync;
    /// Called as a file is deleted, with whether the folder is to have the deletion on the disk before it returns, on
    /// the thread of the connection.
    std::function<void(const std::string& file, bool synced)> onDelete;
    /// Called as a connection is about to sleep for another program's lock, on the thread of the connection.
    std::function<void()> onSleep;
    /// While it is set, every write to a file fails, as it does on a full disk.
    std::atomic<bool> diskFull = false;
    /// While it is set, every read of a page of the table fails, as on a disk that is failing: the file opens, as its
    /// header alone is read as it opens.
    std::atomic<bool> tableUnreadable = false;

private:
    friend struct ObservedFilesAccess;

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_;
    std::atomic<int> sleeps_ = 0;
};

} // namespace quobble
