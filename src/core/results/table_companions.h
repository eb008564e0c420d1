#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>

// The journal and the log that SQLite keeps beside the table of results, and ties to it by name alone: whichever file
// stands at the path is read through whatever journal or log stands beside it, a journal rolled back into it and a log
// read over its pages.
namespace quobble {

/// A time as the file system keeps it, whole: any time that it can hold compares as it should.
struct FileTime {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;
    bool operator==(const FileTime&) const = default;
};

/// A file as the file system knows it, whatever its name. The number of a deleted file's inode goes to the next new
/// file at once, so a file is also told by when it was made, where the file system keeps that.
struct FileId {
    dev_t device;
    ino_t inode;
    FileTime born;
    bool operator==(const FileId&) const = default;
};

/// The regular file at the path, never through a link; nothing where no such file stands there.
std::optional<FileId> regularFileAt(const std::filesystem::path& path);

/// A regular file as a use of the table leaves it: which file, its size, and when it was last written or changed. A
/// file that stands just so again is taken for untouched.
struct FileState {
    FileId file;
    std::int64_t size = 0;
    FileTime modified;
    FileTime changed;
    bool operator==(const FileState&) const = default;
};

/// The state of the regular file at the path, never through a link; nothing where no such file stands there.
std::optional<FileState> fileStateAt(const std::filesystem::path& path);

/// What stands beside the table.
enum class Companions {
    /// Nothing that SQLite would read into it but its own: each that no program is seen to use is set aside, with a
    /// line, and the index of a log that goes aside is deleted.
    Clear,
    /// Another program uses them, on that file or on the one before it, and may still need them.
    InUse,
    /// One that no program uses can't be moved out of the way.
    Stuck,
};

/// A journal or a log beside a file may be another file's: a program that wrote the file that stood at the path before
/// it leaves its own by the same name. Beside `anotherFile`, one that came to the path since the game last used it,
/// every journal and log may be, and beside any file, a log where the file's header says that it keeps none. One that
/// a program uses is left as it is, as its locks on the table, or on the log's index, tell; any other is renamed out of
/// the way as `NAME.left-N`, and kept, so that the file there now is read without it. The index of a log holds nothing
/// of its own, and SQLite makes it anew. The game's own connection must be closed, as its locks would count.
Companions setAsideOthersCompanions(const std::filesystem::path& table, bool anotherFile);

} // namespace quobble
