#pragma once

#include "sqlite_format/file_header.h"

#include <cstdint>
#include <string>
#include <vector>

// A row's values, as a record stores them, and their texts.
namespace quobble {

/// One value of a record, as the file stores it. The game reads whole numbers alone.
struct StoredValue {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    /// Of an integer alone.
    std::int64_t integer = 0;
    /// Of a fraction (Kind::Real) alone.
    double real = 0;
    /// Of a text or blob, its bytes (as the file encodes them); empty for the other kinds.
    std::vector<std::uint8_t> bytes;
};

/// A row as its cell holds it: its number and its values in the order of the table's stored columns. A record may
/// hold fewer values than the table has columns, as one written before a column was added.
struct StoredRow {
    std::int64_t rowid = 0;
    std::vector<StoredValue> values;
    /// The record holds more values than `values`, which could not be read: its overflow is lost or longer than the
    /// reading takes. Those that it has lie wholly in the cell.
    bool cut = false;
};

/// A text of the file, in UTF-8 whatever the file's encoding; bytes that don't decode become U+FFFD. Empty for a value
/// that is no text.
std::string textOf(const StoredValue& value, const FileHeader& header);

} // namespace quobble
