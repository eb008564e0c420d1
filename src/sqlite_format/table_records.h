#pragma once

#include "sqlite_format/stored_values.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The pieces of a page that hold numbers and values, as SQLite writes them: whole numbers of a fixed length, whole
// numbers of 1 to 9 bytes, and records.
namespace quobble {

/// Whether pages of the size, of which `usableSize` bytes hold the b-tree, are pages that SQLite could have written: a
/// power of two of 512 to 65536 bytes, at least 480 of them usable.
inline bool isPageLayout(std::uint32_t pageSize, std::uint32_t usableSize) {
    constexpr std::uint32_t leastPageSize = 512;
    constexpr std::uint32_t mostPageSize = 65536;
    constexpr std::uint32_t leastUsableSize = 480;
    return pageSize >= leastPageSize && pageSize <= mostPageSize && (pageSize & (pageSize - 1)) == 0 &&
           usableSize >= leastUsableSize && usableSize <= pageSize;
}

/// The unsigned number of `length` bytes, most significant first, at the start of `bytes`, which holds them.
inline std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t length) {
    std::uint32_t number = 0;
    for (std::size_t at = 0; at < length; ++at)
        number = number << 8U | bytes[at];
    return number;
}

/// Reads a number of 1 to 9 bytes at the start of `bytes` into `number`; how many bytes it took, or 0 where it runs
/// past their end.
std::size_t readVarint(std::span<const std::uint8_t> bytes, std::uint64_t& number);

/// Decodes the record into `values`, one for each of its header's serial types, reusing what they hold. False where the
/// payload is no record: a header or a value that runs past its end, or values that leave bytes of it over. The serial
/// types that SQLite reserves read as NULL, as SQLite reads them.
bool decodeRecord(std::span<const std::uint8_t> payload, std::vector<StoredValue>& values);

/// Decodes the start of a record of `payloadSize` bytes of which only the first, `held`, can be read, as where its
/// overflow is lost or too long to read: into `values`, those that lie wholly in `held`, up to the first that doesn't.
/// False where its header doesn't lie wholly in `held`, or is no record's.
bool decodeRecordStart(std::span<const std::uint8_t> held, std::uint64_t payloadSize, std::vector<StoredValue>& values);

} // namespace quobble
