#pragma once

#include "sqlite_format/page_source.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The first 100 bytes of the file, as SQLite writes them.
namespace quobble {

/// What every file of SQLite's begins with.
inline constexpr std::string_view fileMagic{"SQLite format 3\0", 16};

/// What the first 100 bytes of the file say, as far as the reading goes by them.
struct FileHeader {
    /// In bytes, 512 to 65536.
    std::uint32_t pageSize = 0;
    /// What of each page holds the b-tree: the page less the bytes reserved at its end.
    std::uint32_t usableSize = 0;
    /// The pages that the file holds, as its header counts them where that count is valid, otherwise as its size
    /// does, rounded up to a whole page.
    std::uint32_t pageCount = 0;
    /// 1 UTF-8, 2 UTF-16le, 3 UTF-16be.
    std::uint32_t textEncoding = 1;
};

/// Reads the header. Nothing where the file holds too little of one, or what it holds is no header that SQLite could
/// have written: the magic, a page size, the reserved bytes, the payload fractions.
std::optional<FileHeader> readHeader(PageSource& source);

/// Why SQLite can't use a file as it stands, beyond `readHeader`'s "it is no table".
enum class HeaderFault {
    /// Its header is none that SQLite could have written, as `readHeader` tells.
    NotATable,
    /// Of a version of the file's format that SQLite can't read, or can't write.
    UnreadableVersion,
    UnwritableVersion,
    /// Its schema is of a format that SQLite doesn't know, or its text of an encoding that it doesn't know.
    UnknownSchemaFormat,
    UnknownEncoding,
    /// It is shorter than the pages that it holds, as a file cut short is.
    LacksBytes,
};

/// What is wrong with the file's header, or nothing. An empty file is none: SQLite makes its table in one.
std::optional<HeaderFault> headerFault(PageSource& source);

} // namespace quobble
