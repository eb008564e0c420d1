/*
 * Gives a value's text as UTF-8, decoded by the encoding number in the file's header.
 */
#include "sqlite_format/stored_values.h"

#include "sqlite_format/utf_text.h"

namespace quobble {

std::string textOf(const StoredValue& value, const FileHeader& header) {
    if (value.kind != StoredValue::Kind::Text)
        return {};
    constexpr std::uint32_t utf16le = 2;
    constexpr std::uint32_t utf16be = 3;
    // Any other number, even one that names no encoding, takes the UTF-8 path.
    if (header.textEncoding == utf16le || header.textEncoding == utf16be)
        return utf8OfUtf16(value.bytes, header.textEncoding == utf16be);
    return validUtf8(value.bytes);
}

} // namespace quobble
