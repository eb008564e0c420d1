#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

namespace quobble {

/// A file descriptor that closes itself.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    int get() const { return descriptor_; }
    /// The caller closes it.
    int release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_ = -1;
};

/// What stands at a path, open for reading if it is a regular file.
struct RegularFile {
    /// Not open when it is missing, or in trouble.
    FileDescriptor descriptor;
    bool missing = false;
    /// Why it is not open, as a player would be told: empty when it is open or missing.
    std::string trouble;
    /// As it was when it was opened.
    std::uintmax_t size = 0;
};

/// What becomes of a symbolic link that stands at the path itself.
enum class AtLink { Follow, Refuse };

/// What stands at the path is looked at before it is opened, so that a device is never opened; it is opened without
/// blocking, so that a pipe put there since can't hold the reader up; and it is looked at again once open.
RegularFile openRegularFile(const std::filesystem::path& path, AtLink atLink = AtLink::Follow);

} // namespace quobble
