#pragma once

#include "core/saves/table_pages.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The pieces of a page that hold numbers and values, as SQLite writes them: whole numbers of a fixed length, whole
// numbers of 1 to 9 bytes, and records.
namespace quobble {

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
/// payload is no record: a header or a value that runs past its end, or a serial type that is reserved.
bool decodeRecord(std::span<const std::uint8_t> payload, std::vector<StoredValue>& values);

} // namespace quobble
