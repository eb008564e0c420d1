#include "core/saves/bounded_json.h"

#include "core/saves/json_grammar.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace quobble {
namespace {

/// Builds what the text holds, as the library's own parser would, down to the depth limit. The library calls its
/// functions by their names.
///
/// Not the library's parser with a callback that drops what is too deep: that leaves no trace of a value it dropped,
/// so a list cut at the limit would look whole and its key could be neither named nor taken out; and after each object
/// it closes it searches the object's holder from the start for a dropped value, so that a long list of objects takes
/// a time that grows with the square of its length (80,000 empty ones, a 240 KB file, take seconds).
// NOLINTBEGIN(readability-identifier-naming)
class BoundedBuilder {
public:
    explicit BoundedBuilder(Json& root) : root_(root) {}

    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(number_integer_t value) { return add(value); }
    bool number_unsigned(number_unsigned_t value) { return add(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) { return add(value); }
    bool string(string_t& value) { return add(std::move(value)); }
    bool binary(binary_t& value) { return add(Json::binary(std::move(value))); }

    bool start_object(std::size_t /*size*/) { return start(Json::object()); }
    bool key(string_t& key) {
        if (cutDepth_ == 0)
            key_ = std::move(key);
        return true;
    }
    bool end_object() { return end(); }
    bool start_array(std::size_t /*size*/) { return start(Json::array()); }
    bool end_array() { return end(); }

    [[noreturn]] static bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                                         const nlohmann::detail::exception& error) {
        throw error;
    }

private:
    /// Where the value went, or null when it is inside one that is cut.
    Json* place(Json value) {
        if (cutDepth_ > 0)
            return nullptr;
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& member = parent[key_];
        member = std::move(value);
        return &member;
    }

    bool add(Json value) {
        place(std::move(value));
        return true;
    }

    bool start(Json container) {
        if (cutDepth_ > 0) {
            ++cutDepth_;
        } else if (std::ssize(open_) < deepestSaveNesting) {
            open_.push_back(place(std::move(container)));
        } else {
            place(Json(Json::value_t::discarded));
            cutDepth_ = 1;
        }
        return true;
    }

    bool end() {
        if (cutDepth_ > 0)
            --cutDepth_;
        else
            open_.pop_back();
        return true;
    }

    Json& root_;
    /// The objects and arrays being filled, outermost first. Only the last one grows, so the others stay put.
    std::vector<Json*> open_;
    string_t key_;
    /// How deep the parser is inside the value that is cut.
    std::size_t cutDepth_ = 0;
};
// NOLINTEND(readability-identifier-naming)

} // namespace

Json parseBounded(std::string_view text) {
    Json root;
    BoundedBuilder builder(root);
    Json::sax_parse(text, &builder);
    return root;
}

Json parseValueRead(std::string_view text) {
    if (text.size() > longestValueRead)
        return Json::value_t::discarded;
    try {
        return parseBounded(text);
    } catch (const Json::exception&) {
        return Json::value_t::discarded;
    }
}

namespace {

bool isBlank(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

void skipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && isBlank(text[at]))
        ++at;
}

/// From the opening quote to past the closing one.
void skipString(std::string_view text, std::size_t& at) {
    for (++at; text[at] != '"'; ++at)
        at += text[at] == '\\';
    ++at;
}

} // namespace

ValueText valueAt(std::string_view text, std::size_t& at) {
    skipBlanks(text, at);
    const std::size_t start = at;
    int nesting = 0;
    if (text[at] == '"') {
        skipString(text, at);
    } else if (text[at] == '[' || text[at] == '{') {
        int depth = 0;
        do {
            const char character = text[at];
            if (character == '"') {
                skipString(text, at);
                continue;
            }
            if (character == '[' || character == '{')
                nesting = std::max(nesting, ++depth);
            else if (character == ']' || character == '}')
                --depth;
            ++at;
        } while (depth > 0);
    } else {
        while (at < text.size() && !isBlank(text[at]) && text[at] != ',' && text[at] != ']' && text[at] != '}')
            ++at;
    }
    return {text.substr(start, at - start), nesting};
}

ValueText wholeValue(std::string_view text) {
    std::size_t at = text.starts_with(utf8Mark) ? utf8Mark.size() : 0;
    return valueAt(text, at);
}

namespace {

/// Past the comma or the closing bracket that follows a value. Says whether it was a comma.
bool skipSeparator(std::string_view text, std::size_t& at) {
    skipBlanks(text, at);
    return text[at++] == ',';
}

/// Whether the container that starts at `at` is empty, and if it isn't, moves to its first item.
bool startContainer(std::string_view text, std::size_t& at) {
    ++at;
    skipBlanks(text, at);
    return text[at] != ']' && text[at] != '}';
}

} // namespace

void forEachMember(ValueText object, const std::function<void(std::string_view key, ValueText value)>& visit) {
    const std::string_view text = object.text;
    std::size_t at = 0;
    if (!startContainer(text, at))
        return;
    do {
        const std::string_view key = valueAt(text, at).text;
        skipBlanks(text, at);
        ++at;
        visit(key, valueAt(text, at));
    } while (skipSeparator(text, at));
}

std::string keyOf(std::string_view written) {
    // Most keys hold no escape, and are what stands between the quotes.
    const std::string_view between = written.substr(1, written.size() - 2);
    if (between.find('\\') == std::string_view::npos)
        return std::string(between);
    const Json key = Json::parse(written, nullptr, false);
    return key.is_discarded() ? std::string(between) : key.get<std::string>();
}

ListText entriesOf(ValueText list, std::size_t firstCount) {
    const std::string_view text = list.text;
    ListText entries;
    std::size_t at = 0;
    if (!startContainer(text, at))
        return entries;
    while (entries.first.size() < firstCount) {
        entries.first.push_back(valueAt(text, at));
        if (!skipSeparator(text, at))
            return entries;
    }
    skipBlanks(text, at);
    // Up to the closing bracket, without the blanks before it.
    std::size_t end = text.size() - 1;
    while (isBlank(text[end - 1]))
        --end;
    entries.rest = text.substr(at, end - at);
    return entries;
}

void forEachEntry(std::string_view entries, const std::function<void(ValueText entry)>& visit) {
    std::size_t at = 0;
    while (at < entries.size()) {
        visit(valueAt(entries, at));
        skipBlanks(entries, at);
        ++at;
    }
}

} // namespace quobble
