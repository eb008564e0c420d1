#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Where the reading of a file's pages gets its bytes: the file itself, the one that SQLite has open, or the file with
// its log over it.
namespace quobble {

/// Where the pages come from: a file that the game opened itself, or the one that SQLite has open.
class PageSource {
public:
    virtual ~PageSource() = default;
    /// The file's size in bytes, as it is now.
    virtual std::uint64_t size() = 0;
    /// Reads up to `into.size()` bytes at `offset`; how many it read, fewer only at the end of the file. Throws
    /// std::system_error where the file can't be read.
    virtual std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) = 0;
};

/// A file that the game opens to read alone: never through a link, nor anything but a regular file, and never
/// blocking on one. Throws std::system_error where it can't be opened so.
class FilePages final : public PageSource {
public:
    explicit FilePages(const std::filesystem::path& file);
    FilePages(const FilePages&) = delete;
    FilePages& operator=(const FilePages&) = delete;
    ~FilePages() override;

    std::uint64_t size() override;
    std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) override;

private:
    int descriptor_ = -1;
};

} // namespace quobble
