#pragma once

#include "engine/regular_file.h"
#include "engine/time.h"

#include <sys/types.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace quobble {

/// Another program that uses the table of results beside the game, as a table viewer, a backup tool or a program that
/// holds a lock does, in a process of its own: POSIX locks taken within one process don't keep each other out, and
/// closing any descriptor of a file lets go of all that the process holds on it, so another program that shares the
/// game's process can let a test pass where a real one would make it fail. It keeps one connection to the file, for
/// reading and writing, until it lets go or ends; a file that is missing isn't made, and each statement fails.
/// Start it on the test's own thread: the kernel kills it as the thread that started it ends.
class OtherProgram {
public:
    /// Returns at once. The program opens the file as it starts, so its first answer comes after that.
    explicit OtherProgram(const std::filesystem::path& file);
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    /// Once the commit of `letGoAfter` is made, closes its connection, as a program that quits does, and waits for its
    /// end.
    ~OtherProgram();

    /// Runs one line of SQL as sqlite3_exec does, so that "BEGIN; SELECT count(*) FROM levelInfo" leaves a read under
    /// way, and returns the first column of the last row that it yields, or nothing. Throws std::runtime_error with
    /// SQLite's message where the statement fails, and where the program has ended or gives no answer.
    std::string run(const std::string& statement);
    /// Copies the table in `backup` over its own, as `sqlite3 data.db ".restore FILE"` does: through the online backup.
    void restoreFrom(const std::filesystem::path& backup);
    /// Has its connection leave the log as it is when it closes, even as the last one, so that the log's commits stay
    /// there to be read.
    void keepLogAtClose();
    /// Closes its connection, as a program that lets go of the table, and lives on without one.
    void letGo();
    /// Opens the file again, after `letGo`.
    void openAgain();
    /// Ends it at once, as a crash or a power cut does, with its connection left as it stood.
    void kill() const;
    /// Commits, in real time after `time`, while the game may be waiting for it.
    void letGoAfter(Duration time);

private:
    /// The next line of its output.
    std::string answer();

    pid_t id_ = 0;
    FileDescriptor input_;
    FileDescriptor output_;
    /// What it wrote past the last answer.
    std::string unread_;
    /// One statement and its answer at a time, for the commit that `letGoAfter` sends from a thread of its own.
    std::mutex talk_;
    std::thread commitLater_;
};

/// Another program that writes to the table, and keeps others from writing until it lets go.
class BusyTable {
public:
    /// Returns once it holds the table.
    explicit BusyTable(const std::filesystem::path& file);

    /// In real time, while the game may be waiting for it.
    void letGoAfter(Duration time) { program_.letGoAfter(time); }

private:
    OtherProgram program_;
};

/// Another program that keeps every other from the table, even from reading it, for as long as it lives.
class LockedTable {
public:
    /// Returns once it holds the table.
    explicit LockedTable(const std::filesystem::path& file);

private:
    OtherProgram program_;
};

} // namespace quobble
