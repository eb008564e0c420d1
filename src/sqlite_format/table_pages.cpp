#include "sqlite_format/table_pages.h"

#include "sqlite_format/table_records.h"
#include "sqlite_format/table_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <limits>
#include <string_view>
#include <system_error>

namespace quobble {

namespace {

constexpr std::size_t headerLength = 100;
constexpr std::string_view magic{"SQLite format 3\0", 16};

using HeaderBytes = std::array<std::uint8_t, headerLength>;

std::system_error lastError(const std::string& what) {
    return {errno, std::generic_category(), what};
}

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
    if (!std::equal(magic.begin(), magic.end(), bytes.begin()))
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
        const std::uint64_t pages = (fileSize + pageSize - 1) / pageSize;
        header.pageCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(pages, 0xFFFFFFFFU));
    }
    const std::uint32_t encoding = numberAt(bytes, 56, 4);
    header.textEncoding = encoding == 0 ? 1 : encoding;
    return header;
}

} // namespace

FilePages::FilePages(const std::filesystem::path& file)
    : descriptor_(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)) {
    if (descriptor_ < 0)
        throw lastError("can't open " + file.string());
    struct stat status {};
    const bool seen = fstat(descriptor_, &status) == 0;
    if (!seen || !S_ISREG(status.st_mode)) {
        // Not a regular file: a pipe or a device is never the table's.
        const int error = seen ? EINVAL : errno;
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
    if (!header)
        return HeaderFault::NotATable;
    const auto knownVersion = [](std::uint8_t version) { return version == 1 || version == 2; };
    if (!knownVersion((*bytes)[19]))
        return HeaderFault::UnreadableVersion;
    if (!knownVersion((*bytes)[18]))
        return HeaderFault::UnwritableVersion;
    constexpr std::uint32_t newestSchemaFormat = 4;
    if (numberAt(*bytes, 44, 4) > newestSchemaFormat)
        return HeaderFault::UnknownSchemaFormat;
    constexpr std::uint32_t lastEncoding = 3;
    if (numberAt(*bytes, 56, 4) > lastEncoding)
        return HeaderFault::UnknownEncoding;
    if (std::uint64_t{header->pageCount} * header->pageSize > size)
        return HeaderFault::LacksBytes;
    return std::nullopt;
}

TableReading readTable(PageSource& source, const FileHeader& header, std::uint32_t root, const ReadingBounds& bounds,
                       const std::function<bool(const StoredRow&)>& row) {
    return TableWalk(source, header, bounds, row).walk(root);
}

TableReading readTableAndStrays(PageSource& source, const FileHeader& header, std::uint32_t root,
                                std::span<const std::uint32_t> otherRoots, const ReadingBounds& bounds,
                                const std::function<bool(const StoredRow&)>& row) {
    return TableWalk(source, header, bounds, row).walkWithStrays(root, otherRoots);
}

Schema readSchema(PageSource& source, const FileHeader& header, const ReadingBounds& bounds, std::size_t mostEntries,
                  std::size_t mostBytes) {
    Schema schema;
    std::size_t bytes = 0;
    schema.reading = readTable(source, header, 1, bounds, [&](const StoredRow& row) {
        if (schema.entries.size() == mostEntries) {
            schema.tooLong = true;
            return false;
        }
        const auto text = [&](std::size_t column) {
            return column < row.values.size() ? textOf(row.values[column], header) : std::string();
        };
        constexpr std::size_t rootColumn = 3;
        const bool hasRoot =
            rootColumn < row.values.size() && row.values[rootColumn].kind == StoredValue::Kind::Integer;
        SchemaEntry entry{.type = text(0),
                          .name = text(1),
                          .tableName = text(2),
                          .rootPage = hasRoot ? row.values[rootColumn].integer : 0,
                          .sql = text(4)};
        bytes += entry.type.size() + entry.name.size() + entry.tableName.size() + entry.sql.size();
        if (bytes > mostBytes) {
            schema.tooLong = true;
            return false;
        }
        schema.entries.push_back(std::move(entry));
        return true;
    });
    return schema;
}

} // namespace quobble
