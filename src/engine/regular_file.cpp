/*
 * Opens a path only if a regular file stands there, and reports its size. The kind is checked by
 * path and then again on the open descriptor, so the answer holds for the file that was opened,
 * even if the path has changed hands in between. A failed system call comes back in the result, as
 * missing or as trouble.
 */
#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quobble {
namespace {

/// Empty when it is a regular file.
std::string troubleOfKind(const struct stat& status) {
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISLNK(status.st_mode))
        return "it is a symbolic link";
    return S_ISDIR(status.st_mode) ? "it is a directory" : "it is not a regular file";
}

// Reads errno as the failed call left it, so no other call may come in between. ENOENT alone
// counts as missing.
RegularFile missingOrInTrouble() {
    RegularFile file;
    file.missing = errno == ENOENT;
    if (!file.missing)
        file.trouble = std::strerror(errno);
    return file;
}

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (descriptor_ >= 0)
            close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

RegularFile openRegularFile(const std::filesystem::path& path, AtLink atLink) {
    const bool follow = atLink == AtLink::Follow;
    struct stat status {};
    if ((follow ? stat(path.c_str(), &status) : lstat(path.c_str(), &status)) != 0)
        return missingOrInTrouble();
    if (std::string trouble = troubleOfKind(status); !trouble.empty())
        return {.trouble = std::move(trouble)};
    // Under Refuse, a link put there since the lstat makes the open fail, which is reported as
    // trouble.
    FileDescriptor descriptor(
        open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW)));
    if (descriptor.get() < 0)
        return missingOrInTrouble();
    if (fstat(descriptor.get(), &status) != 0)
        return missingOrInTrouble();
    if (std::string trouble = troubleOfKind(status); !trouble.empty())
        return {.trouble = std::move(trouble)};
    return {.descriptor = std::move(descriptor), .size = static_cast<std::uintmax_t>(status.st_size)};
}

} // namespace quobble
