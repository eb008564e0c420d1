/*
 * Decodes the 100-byte header of a SQLite database file and judges whether SQLite could use the
 * file. Both public functions read the bytes and pass them to `headerOf`, which refuses what is no
 * header. `readHeader` hands on the decoded fields, while `headerFault` goes on to test them and
 * the raw bytes, and reports the first fault it meets.
 */
#include "sqlite_format/file_header.h"

#include "sqlite_format/table_records.h"

#include <algorithm>
#include <array>

namespace quobble {

namespace {

constexpr std::size_t headerLength = 100;

using HeaderBytes = std::array<std::uint8_t, headerLength>;

std::uint32_t numberAt(const HeaderBytes& bytes, std::size_t at, std::size_t length) {
    return bigEndian(std::span(bytes).subspan(at, length), length);
}

std::optional<HeaderBytes> headerBytes(PageSource& source) {
    HeaderBytes bytes{};
    if (source.read(bytes, 0) < bytes.size())
        return std::nullopt;
    return bytes;
}

std::optional<FileHeader> headerOf(const HeaderBytes& bytes, std::uint64_t fileSize) {
    if (!std::equal(fileMagic.begin(), fileMagic.end(), bytes.begin()))
        return std::nullopt;
    const std::uint32_t stored = numberAt(bytes, 16, 2);
    // The largest size doesn't fit in the two bytes.
    const std::uint32_t pageSize = stored == 1 ? 65536 : stored;
    const std::uint32_t reserved = bytes[20];
    if (!isPageLayout(pageSize, pageSize - reserved))
        return std::nullopt;
    // The fractions of a page that a payload may take, which SQLite has always written so.
    if (bytes[21] != 64 || bytes[22] != 32 || bytes[23] != 32)
        return std::nullopt;

    FileHeader header{.pageSize = pageSize, .usableSize = pageSize - reserved};
    // A program that wrote the file without keeping the count leaves it stale, as the change counter tells.
    const std::uint32_t counted = numberAt(bytes, 28, 4);
    if (counted != 0 && numberAt(bytes, 24, 4) == numberAt(bytes, 92, 4)) {
        header.pageCount = counted;
    } else {
        // Rounds up: 10000 bytes in pages of 4096 make 3 pages. The cap keeps the 64-bit result
        // from wrapping as it is narrowed.
        const std::uint64_t pages = (fileSize + pageSize - 1) / pageSize;
        header.pageCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(pages, 0xFFFFFFFFU));
    }
    const std::uint32_t encoding = numberAt(bytes, 56, 4);
    header.textEncoding = encoding == 0 ? 1 : encoding;
    return header;
}

} // namespace

std::optional<FileHeader> readHeader(PageSource& source) {
    const std::uint64_t size = source.size();
    const std::optional<HeaderBytes> bytes = headerBytes(source);
    return bytes ? headerOf(*bytes, size) : std::nullopt;
}

std::optional<HeaderFault> headerFault(PageSource& source) {
    const std::uint64_t size = source.size();
    // SQLite makes its table in an empty file.
    if (size == 0)
        return std::nullopt;
    const std::optional<HeaderBytes> bytes = headerBytes(source);
    const std::optional<FileHeader> header = bytes ? headerOf(*bytes, size) : std::nullopt;
    // A header comes only from bytes that were read, so `*bytes` holds a value from here on.
    if (!header)
        return HeaderFault::NotATable;
    const auto knownVersion = [](std::uint8_t version) { return version == 1 || version == 2; };
    // Byte 19 is the version needed to read and byte 18 the one needed to write, so a file that
    // fails both is reported as unreadable.
    if (!knownVersion((*bytes)[19]))
        return HeaderFault::UnreadableVersion;
    if (!knownVersion((*bytes)[18]))
        return HeaderFault::UnwritableVersion;
    constexpr std::uint32_t newestSchemaFormat = 4;
    if (numberAt(*bytes, 44, 4) > newestSchemaFormat)
        return HeaderFault::UnknownSchemaFormat;
    constexpr std::uint32_t lastEncoding = 3;
    // This tests the stored number, so 0 passes, which `headerOf` turns into 1.
    if (numberAt(*bytes, 56, 4) > lastEncoding)
        return HeaderFault::UnknownEncoding;
    // Widened first, as 65536 pages of 65536 bytes overflow 32 bits. A count rounded up from the
    // size fails here too when the last page is partial: 3 pages of 4096 need 12288 bytes, more
    // than 10000.
    if (std::uint64_t{header->pageCount} * header->pageSize > size)
        return HeaderFault::LacksBytes;
    return std::nullopt;
}

} // namespace quobble
