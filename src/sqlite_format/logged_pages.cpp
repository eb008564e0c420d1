/*
 * Lays the committed pages of a SQLite write-ahead log over the database file, so that a reader
 * sees it as of the log's last commit. The constructor walks the log once, checking salts and a
 * running checksum, and maps page numbers to places in the log. After that, `size` answers from
 * the last commit and `read` picks the log or the main file page by page. Where no commit was
 * found or the walk was given up, both pass straight through to the main file.
 */
#include "sqlite_format/logged_pages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

namespace quobble {

namespace {

constexpr std::size_t logHeaderLength = 32;
constexpr std::size_t frameHeaderLength = 24;
/// The magic's last bit says in which byte order the checksums read the words: set, big-endian.
constexpr std::uint32_t logMagic = 0x377f0682;
constexpr std::uint32_t logVersion = 3007000;
/// How many frames are read between looks at the clock.
constexpr std::uint32_t framesBetweenLooks = 64;

std::uint32_t bigEndianAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

std::uint32_t littleEndianAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at + 3]} << 24 | std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at]};
}

/// The log's checksum, carried on over `bytes`, a multiple of 8 long, from `sum`.
struct Checksum {
    bool bigEndianWords = false;
    std::array<std::uint32_t, 2> sum{};

    void add(std::span<const std::uint8_t> bytes) {
        for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            const std::uint32_t first = bigEndianWords ? bigEndianAt(bytes, at) : littleEndianAt(bytes, at);
            const std::uint32_t second = bigEndianWords ? bigEndianAt(bytes, at + 4) : littleEndianAt(bytes, at + 4);
            // The order matters, as the second sum takes in the first one just updated. From {0,
            // 0}, the words 1 and 2 give 1, then 2 + 1 = 3.
            sum[0] += first + sum[1];
            sum[1] += second + sum[0];
        }
    }

    // The stored sums are big-endian whatever `bigEndianWords` says; that flag governs only the
    // words being summed.
    bool matches(std::span<const std::uint8_t> bytes, std::size_t at) const {
        return sum[0] == bigEndianAt(bytes, at) && sum[1] == bigEndianAt(bytes, at + 4);
    }
};

// `checksum` is left as it stands after the header, which is where the first frame's sum carries
// on from.
struct LogHeader {
    std::uint32_t pageSize = 0;
    std::array<std::uint32_t, 2> salts{};
    Checksum checksum;
};

/// Nothing where the log holds no header that SQLite would read frames after.
std::optional<LogHeader> logHeaderIn(PageSource& log) {
    std::array<std::uint8_t, logHeaderLength> bytes{};
    if (log.read(bytes, 0) < bytes.size())
        return std::nullopt;
    const std::uint32_t magic = bigEndianAt(bytes, 0);
    const std::uint32_t pageSize = bigEndianAt(bytes, 8);
    // Clearing the magic's last bit lets both byte orders through. A power of two shares no bit
    // with the number below it, so 4096 & 4095 is 0.
    if ((magic & ~1U) != logMagic || bigEndianAt(bytes, 4) != logVersion || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0)
        return std::nullopt;
    LogHeader header{.pageSize = pageSize,
                     .salts = {bigEndianAt(bytes, 16), bigEndianAt(bytes, 20)},
                     .checksum = {.bigEndianWords = (magic & 1U) != 0}};
    // The header's checksum covers its first 24 bytes and lies in the 8 after them.
    header.checksum.add(std::span(bytes).first(24));
    if (!header.checksum.matches(bytes, 24))
        return std::nullopt;
    return header;
}

} // namespace

LoggedPages::LoggedPages(PageSource& main, PageSource* log, const LogBounds& bounds) : main_(main), log_(log) {
    if (log_ == nullptr)
        return;
    // A log that fails to read must not keep the main file from being read, so the error becomes a
    // `reading_` and goes no further.
    try {
        index(*log_, bounds);
    } catch (const std::system_error&) {
        frames_.clear();
        reading_ = LogReading::Unreadable;
    }
    // The walk may run out of time after some commits have filled the map. A partly read log
    // counts for nothing, so they are dropped.
    if (reading_ != LogReading::Read)
        frames_.clear();
}

void LoggedPages::index(PageSource& log, const LogBounds& bounds) {
    const std::uint64_t logSize = log.size();
    if (logSize > bounds.largestLog) {
        reading_ = LogReading::TooLarge;
        return;
    }
    std::optional<LogHeader> header = logHeaderIn(log);
    if (!header)
        return;
    const std::size_t frameLength = frameHeaderLength + header->pageSize;
    std::vector<std::uint8_t> frame(frameLength);
    // The frames of the transaction under way, which count once its commit frame is read.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> uncommitted;
    std::uint32_t frames = 0;
    // Only whole frames are visited; a torn one at the end of the log is left out.
    for (std::uint64_t at = logHeaderLength; at + frameLength <= logSize; at += frameLength) {
        // The clock is read before frames 0, 64, 128 and so on, so a deadline already past stops
        // the walk before its first frame.
        if (frames++ % framesBetweenLooks == 0 && std::chrono::steady_clock::now() > bounds.until) {
            reading_ = LogReading::OutOfTime;
            return;
        }
        if (log.read(frame, at) < frameLength)
            break;
        const std::uint32_t page = bigEndianAt(frame, 0);
        const std::uint32_t commitSize = bigEndianAt(frame, 4);
        // A log begun anew has new salts, so frames left from its earlier use end the walk here.
        // Pages count from 1, so 0 is no page.
        if (page == 0 || bigEndianAt(frame, 8) != header->salts[0] || bigEndianAt(frame, 12) != header->salts[1])
            break;
        Checksum checksum = header->checksum;
        // The sum takes the page number, the commit size and the page itself, and skips the salts
        // and the stored checksum between them.
        checksum.add(std::span(frame).first(8));
        checksum.add(std::span(frame).subspan(frameHeaderLength));
        if (!checksum.matches(frame, 16))
            break;
        header->checksum = checksum;
        uncommitted.emplace_back(page, at + frameHeaderLength);
        // Only a commit frame has a size here: the database's length in pages after that
        // transaction.
        if (commitSize == 0)
            continue;
        // Later frames replace earlier ones: if pages 5, 7 and 5 were written, page 5 ends at the
        // third frame.
        for (const auto& [written, where] : uncommitted)
            frames_[written] = where;
        uncommitted.clear();
        committedPages_ = commitSize;
        pageSize_ = header->pageSize;
        salts_ = header->salts;
        reading_ = LogReading::Read;
    }
}

bool LoggedPages::frameStands(std::uint32_t page, std::uint64_t at) {
    // These 16 bytes hold the page number, the commit size and the salts. The checksum is not
    // worked out again.
    std::array<std::uint8_t, 16> frame{};
    return log_->read(frame, at - frameHeaderLength) == frame.size() && bigEndianAt(frame, 0) == page &&
           bigEndianAt(frame, 8) == salts_[0] && bigEndianAt(frame, 12) == salts_[1];
}

std::uint64_t LoggedPages::size() {
    if (reading_ != LogReading::Read)
        return main_.size();
    return std::uint64_t{committedPages_} * pageSize_;
}

std::size_t LoggedPages::read(std::span<std::uint8_t> into, std::uint64_t offset) {
    if (reading_ != LogReading::Read)
        return main_.read(into, offset);
    std::size_t done = 0;
    while (done < into.size()) {
        const std::uint64_t at = offset + done;
        const std::uint64_t page = at / pageSize_ + 1;
        if (page > committedPages_)
            break;
        const std::uint64_t within = at % pageSize_;
        // Each part stops at its page's end, as the next page may lie in the other file. With
        // pages of 4096, 8000 bytes from offset 5000 start 904 into page 2 and are read as 3192,
        // 4096 and 712.
        const std::span<std::uint8_t> part = into.subspan(
            done, static_cast<std::size_t>(std::min<std::uint64_t>(into.size() - done, pageSize_ - within)));
        const auto frame = frames_.find(static_cast<std::uint32_t>(page));
        const bool logged = frame != frames_.end() && frameStands(static_cast<std::uint32_t>(page), frame->second);
        const std::size_t got = logged ? log_->read(part, frame->second + within) : main_.read(part, at);
        done += got;
        if (got < part.size())
            break;
    }
    return done;
}

std::optional<FilePages> logBeside(const std::filesystem::path& file) {
    try {
        // Built in place, because `FilePages` can't be copied or moved.
        return std::optional<FilePages>(std::in_place, logOf(file));
    } catch (const std::system_error&) {
        // None stands there, or none that SQLite would read either.
        return std::nullopt;
    }
}

// `pages_` refers to the other two members, so they must stay declared before it. An error in
// opening the main file is thrown on, unlike one in opening the log.
LoggedFilePages::LoggedFilePages(const std::filesystem::path& file, const LogBounds& bounds)
    : main_(file), log_(logBeside(file)), pages_(main_, log_ ? &*log_ : nullptr, bounds) {}

std::filesystem::path logOf(const std::filesystem::path& file) {
    // Appended to the whole name, extension included: `a.db` gives `a.db-wal`.
    return file.string() + "-wal";
}

} // namespace quobble
