#include "core/saves/saved_text.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace quobble {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void refuse(const fs::path& path, std::string_view reason) {
    throw UnreadableSave(
        fmt::format("can't read {}: {}; it is left as it is, so that nothing in it is lost", path.string(), reason));
}

[[noreturn]] void refuseForErrno(const fs::path& path) {
    refuse(path, std::strerror(errno));
}

void checkKind(const fs::path& path, const struct stat& status) {
    if (!S_ISREG(status.st_mode))
        refuse(path, S_ISDIR(status.st_mode) ? "it is a directory" : "it is not a regular file");
}

/// A descriptor that closes itself.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(OpenFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    OpenFile& operator=(OpenFile&&) = delete;
    ~OpenFile() {
        if (descriptor_ >= 0)
            close(descriptor_);
    }

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

/// Nothing when there is no file. What stands at the name is looked at before it is opened, so that a device is
/// never opened; without blocking, so that a pipe put there since can't hold the game up; and again once open.
std::optional<OpenFile> openSave(const fs::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        refuseForErrno(path);
    }
    checkKind(path, status);
    std::optional<OpenFile> file(std::in_place, open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file->descriptor() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        refuseForErrno(path);
    }
    if (fstat(file->descriptor(), &status) != 0)
        refuseForErrno(path);
    checkKind(path, status);
    return file;
}

[[noreturn]] void refuseAsTooLarge(const fs::path& path) {
    refuse(path, fmt::format("it is larger than any save, {} MiB", largestSaveBytes >> 20));
}

} // namespace

std::optional<std::string> readSavedText(const fs::path& path) {
    const std::optional<OpenFile> file = openSave(path);
    if (!file)
        return std::nullopt;
    std::string text;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t count = read(file->descriptor(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            refuseForErrno(path);
        if (count == 0)
            return text;
        // The size it was opened with proves nothing: the file may grow, or say nothing true of its size.
        if (text.size() + count > largestSaveBytes)
            refuseAsTooLarge(path);
        text.append(buffer.data(), count);
    }
}

void requireReadable(const fs::path& path) {
    openSave(path);
}

} // namespace quobble
