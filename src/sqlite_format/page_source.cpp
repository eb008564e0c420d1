/*
 * Reads a regular file through a read-only descriptor that the object owns from construction to
 * destruction. Each read names its own offset, so no file position carries over between calls.
 */
#include "sqlite_format/page_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace quobble {

namespace {

std::system_error lastError(const std::string& what) {
    return {errno, std::generic_category(), what};
}

} // namespace

// Without O_NONBLOCK, opening a pipe would wait for a writer before its type could be checked.
FilePages::FilePages(const std::filesystem::path& file)
    : descriptor_(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)) {
    if (descriptor_ < 0)
        throw lastError("can't open " + file.string());
    struct stat status {};
    // Asks about the open descriptor, not the path, so what is checked is what will be read.
    const bool seen = fstat(descriptor_, &status) == 0;
    if (!seen || !S_ISREG(status.st_mode)) {
        // Not a regular file: a pipe or a device is never the table's.
        const int error = seen ? EINVAL : errno;
        // The destructor doesn't run when the constructor throws. `error` is taken beforehand, as
        // `close` may change `errno`.
        close(descriptor_);
        throw std::system_error(error, std::generic_category(), "can't read " + file.string() + " as a table's file");
    }
}

FilePages::~FilePages() {
    close(descriptor_);
}

std::uint64_t FilePages::size() {
    struct stat status {};
    if (fstat(descriptor_, &status) != 0)
        throw lastError("can't see the table's file's size");
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t FilePages::read(std::span<std::uint8_t> into, std::uint64_t offset) {
    std::size_t done = 0;
    // `pread` may return less than asked or be interrupted by a signal, so it is repeated until
    // the span is full or the file ends.
    while (done < into.size()) {
        const ssize_t got =
            pread(descriptor_, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (got == 0)
            break;
        if (got > 0)
            done += static_cast<std::size_t>(got);
        else if (errno != EINTR)
            throw lastError("can't read the table's file");
    }
    return done;
}

} // namespace quobble
