#pragma once

#include "sqlite_format/table_pages.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <unordered_map>

// A file in the log's mode as SQLite reads it: each page from the last committed frame of it in the log beside the
// file, where the log has one, and otherwise from the file itself. The log's frames are read as SQLite reads them as it
// finds a log that no connection has open: from its header on, while each frame's salts are the header's and its
// checksum follows from the last; a frame after the last commit counts for nothing.
namespace quobble {

/// The bounds of reading a log, whatever wrote it.
struct LogBounds {
    std::chrono::steady_clock::time_point until;
    /// Largest log read; a larger one is not read at all.
    std::uint64_t largestLog = std::uint64_t{32} * 1024 * 1024;
};

/// What came of reading the log.
enum class LogReading {
    /// No log, or one that holds no commit SQLite would read: the file's own pages stand.
    None,
    /// The log's committed pages lie over the file's.
    Read,
    /// Larger than its bound, or not read by its time, or failed by the disk: not read, and the file's own pages
    /// stand.
    TooLarge,
    OutOfTime,
    Unreadable,
};

/// `main`'s pages with the committed pages of `log` over them, as they stand as it is made. Throws std::system_error
/// where `main` can't be read.
class LoggedPages final : public PageSource {
public:
    LoggedPages(PageSource& main, PageSource* log, const LogBounds& bounds);

    LogReading reading() const { return reading_; }

    /// As the last commit gives it, where the log has one.
    std::uint64_t size() override;
    std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) override;

private:
    void index(PageSource& log, const LogBounds& bounds);
    /// Whether the frame of `page` whose page lies at `at` is still in the log: a program that still has the file open
    /// may have written its pages into the file since, and begun the log anew over them. The file's page is then at
    /// least as new.
    bool frameStands(std::uint32_t page, std::uint64_t at);

    PageSource& main_;
    PageSource* log_;
    LogReading reading_ = LogReading::None;
    std::uint32_t pageSize_ = 0;
    /// In pages, as the last commit left the file.
    std::uint32_t committedPages_ = 0;
    std::array<std::uint32_t, 2> salts_{};
    /// Of each page that a commit wrote, where in the log its last committed frame's page lies.
    std::unordered_map<std::uint32_t, std::uint64_t> frames_;
};

/// A file and the log beside it at `NAME-wal`, where one stands then, each opened as `FilePages` opens a file, and read
/// as `LoggedPages` reads them.
class LoggedFilePages final : public PageSource {
public:
    LoggedFilePages(const std::filesystem::path& file, const LogBounds& bounds);

    LogReading reading() const { return pages_.reading(); }

    std::uint64_t size() override { return pages_.size(); }
    std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) override { return pages_.read(into, offset); }

private:
    FilePages main_;
    std::optional<FilePages> log_;
    LoggedPages pages_;
};

/// The log that SQLite reads beside the file at `file`.
std::filesystem::path logOf(const std::filesystem::path& file);

/// That log, opened as `FilePages` opens a file, where a regular file stands there. SQLite locks no byte of a log,
/// which the close of this descriptor could let go of.
std::optional<FilePages> logBeside(const std::filesystem::path& file);

} // namespace quobble
