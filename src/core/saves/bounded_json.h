#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// JSON read to a bounded depth, so that no file, however it was made, can exhaust the stack of whatever walks it.
namespace quobble {

using Json = nlohmann::json;

/// Far deeper than anything the game writes.
constexpr int deepestSaveNesting = 64;

/// A value nested deeper than `deepestSaveNesting` is never built: a discarded value stands in its place. Throws
/// Json::exception when the text isn't JSON, or holds what the library can't take: a number past a double's range, or
/// an escape that is half of a pair of UTF-16.
Json parseBounded(std::string_view text);

/// No value that the game reads is written this long: it is a number, a stamp or a pair of numbers.
constexpr std::size_t longestValueRead = 4096;

/// A value of a key that the game reads, or a discarded one where the text can't be one that it uses: longer than any,
/// or one that the library can't take.
Json parseValueRead(std::string_view text);

// A save's text is kept as it stands wherever the game doesn't read it, so that what it doesn't know costs no more than
// its text. These walk a text that `isJson` has accepted, and build nothing.

/// One value in a text that `isJson` has accepted, as it is written there.
struct ValueText {
    std::string_view text;
    /// How many objects and lists it is, one inside the other: 0 for a number, 2 for [[1], 2].
    int nesting = 0;
};

/// The value that starts at `at`, after any blanks, which moves past it.
ValueText valueAt(std::string_view text, std::size_t& at);
/// The value that the whole text is, after the mark of UTF-8 if it has one.
ValueText wholeValue(std::string_view text);
/// Calls `visit` with each member of the object that `object` is, in the order of the text, and its key as written.
void forEachMember(ValueText object, const std::function<void(std::string_view key, ValueText value)>& visit);
/// What a key written in a sound JSON text says. A key that the library can't read, as one that holds half of a pair
/// of UTF-16 does, is what stands between its quotes, backslashes and all, and so never one of the game's.
std::string keyOf(std::string_view written);

/// A list's entries: the first few, and the text from the next one to the last.
struct ListText {
    std::vector<ValueText> first;
    /// Empty when there are no more.
    std::string_view rest;
};

ListText entriesOf(ValueText list, std::size_t firstCount);
/// Calls `visit` with each of the entries, which are separated by commas.
void forEachEntry(std::string_view entries, const std::function<void(ValueText entry)>& visit);

} // namespace quobble
