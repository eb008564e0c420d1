#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

// The log of the table of results and the log's index, which SQLite keeps beside the table's file and ties to it by
// name alone: whichever file stands at the path is read through whatever log stands beside it.
namespace quobble {

/// A file as the file system knows it, whatever its name.
struct FileId {
    dev_t device;
    ino_t inode;
    bool operator==(const FileId&) const = default;
};

/// The regular file at the path, never through a link; nothing where no such file stands there.
std::optional<FileId> regularFileAt(const std::filesystem::path& path);

/// Where SQLite keeps the log of the table at `table`.
std::filesystem::path logOf(const std::filesystem::path& table);

/// Whether another program has the log's index at the path open, as every connection to a table with a log has for as
/// long as it is open, whichever file it opened it with. The game's own connection must be closed, as its locks would
/// count.
bool isLogInUse(const std::filesystem::path& table);

/// The log at the path is of a file that has left it: it is renamed out of the way, and kept, so that the file that
/// stands there now is read without it. Its index holds nothing of its own, and SQLite makes it anew for the next
/// connection. Says whether the log is out of the way.
bool setLogAside(const std::filesystem::path& table);

} // namespace quobble
