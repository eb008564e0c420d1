#pragma once

#include <filesystem>

// Where the saves live.
namespace quobble {

/// `$XDG_DATA_HOME/quobble`, or its usual place in the home directory.
std::filesystem::path defaultDocumentsDirectory();
/// Creates it if need be, and throws unless files can be kept there.
void prepareDocumentsDirectory(const std::filesystem::path& directory);

/// A new, empty directory that is removed, with all it holds, when this object ends.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace quobble
