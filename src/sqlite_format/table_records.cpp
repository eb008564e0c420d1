#include "sqlite_format/table_records.h"

#include <algorithm>
#include <array>
#include <bit>

namespace quobble {

namespace {

/// The longest number: eight bytes of seven bits and a ninth of eight.
constexpr std::size_t longestVarint = 9;

/// The bytes of the integers of serial types 1 to 6.
constexpr std::array<std::size_t, 7> integerLengths{0, 1, 2, 3, 4, 6, 8};

constexpr std::uint64_t firstTextOrBlob = 12;

/// A whole number of `length` bytes, most significant first, in two's complement.
std::int64_t signedBigEndian(const std::uint8_t* bytes, std::size_t length) {
    // The first byte carries the sign.
    auto number = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int8_t>(bytes[0])));
    for (std::size_t at = 1; at < length; ++at)
        number = number << 8U | bytes[at];
    return static_cast<std::int64_t>(number);
}

/// Sets `value` to what the serial type and the body's bytes at `body` hold, where `length` of them are there. False
/// where the type is reserved or its bytes aren't all there.
bool decodeValue(std::uint64_t serialType, const std::uint8_t* body, std::size_t length, StoredValue& value,
                 std::size_t& taken) {
    if (serialType >= firstTextOrBlob) {
        const std::uint64_t size = (serialType - firstTextOrBlob) / 2;
        if (size > length)
            return false;
        value.kind = serialType % 2 == 0 ? StoredValue::Kind::Blob : StoredValue::Kind::Text;
        value.integer = 0;
        value.real = 0;
        value.bytes.assign(body, body + size);
        taken = static_cast<std::size_t>(size);
        return true;
    }
    value.bytes.clear();
    value.integer = 0;
    value.real = 0;
    switch (serialType) {
    // SQLite reads the two types that it reserves as NULL, of no bytes.
    case 0:
    case 10:
    case 11:
        value.kind = StoredValue::Kind::Null;
        taken = 0;
        return true;
    case 8:
    case 9:
        value.kind = StoredValue::Kind::Integer;
        value.integer = static_cast<std::int64_t>(serialType - 8);
        taken = 0;
        return true;
    case 7:
        if (length < sizeof(double))
            return false;
        value.kind = StoredValue::Kind::Real;
        value.real = std::bit_cast<double>(static_cast<std::uint64_t>(signedBigEndian(body, sizeof(double))));
        taken = sizeof(double);
        return true;
    default:
        taken = integerLengths[serialType];
        if (taken > length)
            return false;
        value.kind = StoredValue::Kind::Integer;
        value.integer = signedBigEndian(body, taken);
        return true;
    }
}

} // namespace

std::size_t readVarint(std::span<const std::uint8_t> bytes, std::uint64_t& number) {
    number = 0;
    const std::size_t most = std::min(bytes.size(), longestVarint);
    for (std::size_t at = 0; at < most; ++at) {
        if (at == longestVarint - 1) {
            number = number << 8U | bytes[at];
            return longestVarint;
        }
        number = number << 7U | (bytes[at] & 0x7FU);
        if ((bytes[at] & 0x80U) == 0)
            return at + 1;
    }
    return 0;
}

bool decodeRecordStart(std::span<const std::uint8_t> held, std::uint64_t payloadSize,
                       std::vector<StoredValue>& values) {
    std::uint64_t headerSize = 0;
    std::size_t at = readVarint(held, headerSize);
    if (at == 0 || headerSize < at || headerSize > held.size() || headerSize > payloadSize)
        return false;
    const std::span<const std::uint8_t> header = held.first(static_cast<std::size_t>(headerSize));
    std::size_t body = header.size();
    std::size_t count = 0;
    bool whole = true;
    while (at < header.size()) {
        std::uint64_t serialType = 0;
        const std::size_t length = readVarint(header.subspan(at), serialType);
        if (length == 0)
            return false;
        at += length;
        if (!whole)
            continue;
        if (count == values.size())
            values.emplace_back();
        std::size_t taken = 0;
        // The values up to the first whose bytes the file doesn't hold; the header is still read to its end.
        whole = decodeValue(serialType, held.data() + body, held.size() - body, values[count], taken);
        if (whole) {
            body += taken;
            ++count;
        }
    }
    values.resize(count);
    return true;
}

bool decodeRecord(std::span<const std::uint8_t> payload, std::vector<StoredValue>& values) {
    // Every record holds at least the size of its header: SQLite finds a payload of no bytes damaged.
    std::uint64_t headerSize = 0;
    std::size_t at = readVarint(payload, headerSize);
    if (at == 0 || headerSize < at || headerSize > payload.size())
        return false;
    const std::span<const std::uint8_t> header = payload.first(static_cast<std::size_t>(headerSize));
    std::size_t body = header.size();
    std::size_t count = 0;
    while (at < header.size()) {
        std::uint64_t serialType = 0;
        const std::size_t length = readVarint(header.subspan(at), serialType);
        if (length == 0)
            return false;
        at += length;
        if (count == values.size())
            values.emplace_back();
        std::size_t taken = 0;
        if (!decodeValue(serialType, payload.data() + body, payload.size() - body, values[count], taken))
            return false;
        body += taken;
        ++count;
    }
    // The values fill the payload exactly: bytes left over are no record's, as where a serial type is damaged.
    if (body != payload.size())
        return false;
    values.resize(count);
    return true;
}

} // namespace quobble
