#include "core/results/table_companions.h"

#include "core/saves/safe_file.h"
#include "engine/log.h"
#include "engine/regular_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace quobble {

namespace fs = std::filesystem;

namespace {

/// SQLite's unix connections lock bytes of the table from here: the byte of a pending write, the one of a reserved
/// write, and those of the readers. A writer in the journal's mode holds one of them for as long as its journal is
/// live, and a connection in the log's mode holds a reader's for as long as it is open.
constexpr off_t tableLocksStart = 0x40000000;
constexpr off_t tableLocksLength = 2 + 510;
/// And bytes of the log's index from here: the eight of its log's locks, and the one after them, which each connection
/// holds for as long as it has the index open, whichever file it opened it with.
constexpr off_t indexLocksStart = 120;
constexpr off_t indexLocksLength = 9;

/// Open for a look, never through a link, and without waiting for a pipe put there.
FileDescriptor openToLookAt(const fs::path& path) {
    return FileDescriptor(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

/// Whether a connection holds a lock on those bytes of the file. Asked as a lock of the open file, which meets the
/// locks of every process, this one's too. Where the file can't be opened, or the system can't tell, none is seen: the
/// start's checks of the table and its companions tell why.
bool isLocked(const fs::path& path, off_t start, off_t length) {
    const FileDescriptor file = openToLookAt(path);
    if (file.get() < 0)
        return false;
    struct flock lock {
        .l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = start, .l_len = length, .l_pid = 0
    };
    return fcntl(file.get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

constexpr std::string_view journalEnding = "-journal";
constexpr std::string_view logEnding = "-wal";
constexpr std::string_view indexEnding = "-shm";

/// Whether the table may keep a log, as any file does but one whose header says that it keeps none. A file that a
/// program turns to the log's mode says so before it has one, and keeps saying so until its log is gone. A damaged
/// file, which goes aside with its log, may have kept one.
bool mayKeepALog(const fs::path& table) {
    // The header's start, and the versions of the file format that a program writes and reads it with, where 1 is the
    // journal's.
    constexpr std::string_view magic{"SQLite format 3\0", 16};
    constexpr std::size_t formatVersions = 18;
    constexpr char journalsFormat = 1;
    const FileDescriptor file = openToLookAt(table);
    if (file.get() < 0)
        return true;
    std::array<char, formatVersions + 2> header{};
    const bool read = pread(file.get(), header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
    return !read || std::string_view(header.data(), magic.size()) != magic ||
           header[formatVersions] != journalsFormat || header[formatVersions + 1] != journalsFormat;
}

/// Says whether it is out of the way.
bool setAside(const fs::path& table, std::string_view ending) {
    const fs::path companion = withEnding(table, ending);
    std::error_code error;
    const std::optional<fs::path> name = renameAside(companion, "left", {}, error);
    if (name)
        reportProblem(fmt::format("{} stood beside {}, which it may not belong to, and the game saw no lock of a "
                                  "program that uses it; it is kept as {}, and is not read into the table",
                                  companion.string(), table.filename().string(), name->filename().string()));
    else
        reportProblem(fmt::format("can't move {} aside: {}", companion.string(), error.message()));
    return name.has_value();
}

} // namespace

std::optional<FileState> fileStateAt(const fs::path& path) {
    struct statx status {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW,
              STATX_TYPE | STATX_INO | STATX_BTIME | STATX_SIZE | STATX_MTIME | STATX_CTIME, &status) != 0 ||
        !S_ISREG(status.stx_mode))
        return std::nullopt;
    const auto timeOf = [](const statx_timestamp& time) {
        return FileTime{.seconds = time.tv_sec, .nanoseconds = time.tv_nsec};
    };
    FileId file{.device = makedev(status.stx_dev_major, status.stx_dev_minor), .inode = status.stx_ino};
    if ((status.stx_mask & STATX_BTIME) != 0)
        file.born = timeOf(status.stx_btime);
    return FileState{.file = file,
                     .size = static_cast<std::int64_t>(status.stx_size),
                     .modified = timeOf(status.stx_mtime),
                     .changed = timeOf(status.stx_ctime)};
}

std::optional<FileId> regularFileAt(const fs::path& path) {
    const std::optional<FileState> state = fileStateAt(path);
    return state ? std::optional(state->file) : std::nullopt;
}

Companions setAsideOthersCompanions(const fs::path& table, bool anotherFile) {
    std::vector<std::string_view> others;
    if (anotherFile && standsAt(withEnding(table, journalEnding)))
        others.push_back(journalEnding);
    if (standsAt(withEnding(table, logEnding)) && (anotherFile || !mayKeepALog(table)))
        others.push_back(logEnding);
    if (others.empty())
        return Companions::Clear;
    // A program that writes the file at the path, or has its log open, needs them as they are; so may one that has the
    // log's index open, even for the file before, as another index by that name would share the one that it maps.
    if (isLocked(table, tableLocksStart, tableLocksLength) ||
        isLocked(withEnding(table, indexEnding), indexLocksStart, indexLocksLength))
        return Companions::InUse;
    const bool cleared =
        std::ranges::all_of(others, [&table](std::string_view ending) { return setAside(table, ending); });
    // The index of a log that went aside, which nobody has open, would otherwise stand beside the table for good.
    if (cleared && std::ranges::find(others, logEnding) != others.end())
        deleteFile(withEnding(table, indexEnding));
    return cleared ? Companions::Clear : Companions::Stuck;
}

} // namespace quobble
