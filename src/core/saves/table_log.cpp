#include "core/saves/table_log.h"

#include "core/saves/safe_file.h"
#include "engine/log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quobble {

namespace fs = std::filesystem;

namespace {

/// SQLite's unix connections lock bytes of the index from here: the eight of its log's locks, and the one after them,
/// which each connection holds for as long as it has the index open.
constexpr off_t firstLockByte = 120;
constexpr off_t lockBytes = 9;

fs::path indexOf(const fs::path& table) {
    return table.string() + "-shm";
}

} // namespace

std::optional<FileId> regularFileAt(const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileId{.device = status.st_dev, .inode = status.st_ino};
}

fs::path logOf(const fs::path& table) {
    return table.string() + "-wal";
}

bool isLogInUse(const fs::path& table) {
    const int descriptor = open(indexOf(table).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Where it can't be opened, the start's checks of the table's companions tell why.
    if (descriptor < 0)
        return false;
    // Asked as a lock of the open file, which meets the locks of every process, this one's too. Where the system can't
    // tell, no connection is seen, as before the game looked.
    struct flock lock {
        .l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = firstLockByte, .l_len = lockBytes, .l_pid = 0
    };
    const bool inUse = fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    close(descriptor);
    return inUse;
}

bool setLogAside(const fs::path& table) {
    std::error_code error;
    const std::optional<fs::path> name = renameAside(logOf(table), "left", {}, error);
    if (name)
        reportProblem(fmt::format("{} is the log of a file that another program took from {}, and is kept as {}",
                                  logOf(table).string(), table.filename().string(), name->filename().string()));
    else
        reportProblem(fmt::format("can't move {} aside: {}", logOf(table).string(), error.message()));
    return name.has_value();
}

} // namespace quobble
