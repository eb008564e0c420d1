#pragma once

#include <filesystem>

// Where the saves live.
namespace quobble {

/// `$XDG_DATA_HOME/quobble`, or its usual place in the home directory.
std::filesystem::path defaultDocumentsDirectory();
/// Held for a whole run, so that no two games change one set of saves at once. The system lets go of it when the
/// program ends, however it ends.
class DocumentsLock {
public:
    /// Throws if another game holds it. Where the file system has no locks, it says so and holds nothing.
    explicit DocumentsLock(const std::filesystem::path& directory);
    DocumentsLock(const DocumentsLock&) = delete;
    DocumentsLock& operator=(const DocumentsLock&) = delete;
    ~DocumentsLock();

    /// Whether another game that asks for it is refused.
    bool holds() const { return holds_; }

private:
    int descriptor_ = -1;
    bool holds_ = false;
};

/// Creates it if need be, and throws unless files can be kept there. Then locks it.
DocumentsLock prepareDocumentsDirectory(const std::filesystem::path& directory);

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
