#pragma once

#include <string_view>

// Whether a text is JSON, by the grammar alone, so that what the game doesn't read can stand in a save as it was
// written: a number of any size, and any escape of four hex digits, even one that is half of a pair. The library that
// parses what the game reads refuses both.
namespace quobble {

/// Some editors begin a file with it, and the library's reader lets it stand before the text.
inline constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

/// Whether the text is one JSON value in UTF-8, however long or deep, after the mark of UTF-8 that some editors put at
/// the start. Keeps one bit a level, and builds nothing.
bool isJson(std::string_view text);

} // namespace quobble
