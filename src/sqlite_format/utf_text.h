#pragma once

#include <cstdint>
#include <span>
#include <string>

// Texts as the table's file may encode them, made into the UTF-8 that the game shows, whatever bytes they hold.
namespace quobble {

/// The replacement character, in UTF-8, for bytes that don't decode.
inline constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

/// The bytes as they are where they are UTF-8, with U+FFFD in the place of each byte that begins no character of it:
/// one that is longer than it needs, past U+10FFFF, half of a pair of UTF-16, or cut short.
std::string validUtf8(std::span<const std::uint8_t> bytes);

/// UTF-16 of either byte order in UTF-8, with U+FFFD in the place of half a pair and of an odd byte at the end.
std::string utf8OfUtf16(std::span<const std::uint8_t> bytes, bool bigEndian);

} // namespace quobble
