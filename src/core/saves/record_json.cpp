#include "core/saves/record_json.h"

#include "core/saves/bounded_json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace quobble {
namespace {

void require(bool condition, const char* complaint) {
    if (!condition)
        throw WrongShape(complaint);
}

/// The numbers that play can leave in a field, both included.
struct Range {
    int least;
    int most;
};

constexpr Range anyNumber{-largestSavedNumber, largestSavedNumber};
constexpr Range count{0, largestSavedNumber};
constexpr Range flag{0, 1};
constexpr Range musicSettings{static_cast<int>(MusicSetting::On), static_cast<int>(MusicSetting::OnAgain)};
/// 1, and 2 once the seasons have been earned.
constexpr Range seasonStates{1, 2};
/// A season gives one, and only a reset of all progress gives it back.
constexpr Range skipTokens{0, 1};

// ---- Single values. Each says whether the JSON holds one that the game can use, and only then sets `value`.

/// A fraction counts as its whole part, as it always has.
std::optional<int> numberIn(const Json& json, Range range = anyNumber) {
    if (!json.is_number() || std::abs(json.get<double>()) > largestSavedNumber)
        return std::nullopt;
    const int number = json.get<int>();
    if (number < range.least || number > range.most)
        return std::nullopt;
    return number;
}

/// Counts, flags and the one count that a new file lacks.
template <class Value>
requires std::is_constructible_v<Value, int>
bool decodeValue(const Json& json, Value& value, Range range) {
    const std::optional<int> number = numberIn(json, range);
    if (number)
        value = Value(*number);
    return number.has_value();
}

bool decodeValue(const Json& json, MusicSetting& value) {
    const std::optional<int> number = numberIn(json, musicSettings);
    if (number)
        value = MusicSetting{*number};
    return number.has_value();
}

/// Never is 0.
bool decodeValue(const Json& json, std::optional<DateStamp>& value) {
    if (json.is_number() && json == 0) {
        value.reset();
        return true;
    }
    const std::optional<DateStamp> stamp = json.is_string() ? parseDateStamp(json.get<std::string>()) : std::nullopt;
    if (stamp)
        value = stamp;
    return stamp.has_value();
}

bool decodeValue(const Json& json, std::array<int, 2>& value) {
    if (!json.is_array() || json.size() != value.size())
        return false;
    const std::optional<int> first = numberIn(json[0]);
    const std::optional<int> second = numberIn(json[1]);
    if (first && second)
        value = {*first, *second};
    return first && second;
}

/// The reader's ranges, for a count that play has raised or lowered.
template <class Value>
requires std::is_constructible_v<Value, int>
void keepValueInRange(Value& value, Range range) {
    value = Value(std::clamp(static_cast<int>(value), range.least, range.most));
}

void keepValueInRange(std::optional<int>& value, Range range) {
    if (value)
        keepValueInRange(*value, range);
}

/// Settings, stamps and the pair that nothing reads hold nothing else.
void keepValueInRange(auto& /*value*/) {}

/// Flags and settings are stored as numbers too.
Json encodeValue(auto value) {
    return static_cast<int>(value);
}

Json encodeValue(std::optional<int> value) {
    return value ? Json(*value) : Json();
}

/// A stamp that the file can't hold in its one form is not written, so that the one before it stays.
Json encodeValue(std::optional<DateStamp> value) {
    if (!value)
        return 0;
    const std::optional<std::string> text = formatDateStamp(*value);
    return text ? Json(*text) : Json();
}

Json encodeValue(std::array<int, 2> value) {
    return value;
}

// ---- The keys of each object, which serve all directions

void forEachKey(Profile& profile, auto visit) {
    visit("highScore", profile.highScore, count);
    visit("gamePlayed", profile.gamePlayed, count);
    visit("tableCreate", profile.tableCreate, count);
    visit("musicMute", profile.musicMute);
    visit("soundMute", profile.soundMute, flag);
    visit("levelFailCount", profile.levelFailCount, count);
}

void forEachKey(StageRecord& record, Range levels, auto visit) {
    visit("level", record.level, levels);
}

void forEachKey(Items& items, auto visit) {
    visit("currDate", items.currDate);
    visit("slotDate", items.slotDate);
    visit("slotDateOs", items.slotDateOs);
    visit("metalBall", items.metalBall, count);
    visit("bouncyBall", items.bouncyBall, count);
    visit("tinyBomb", items.tinyBomb, count);
    visit("season", items.season, seasonStates);
    visit("hintTip", items.hintTip, count);
    visit("rateUs", items.rateUs, flag);
    visit("shareDate", items.shareDate);
    visit("twCount", items.twCount, count);
    visit("mailCount", items.mailCount, count);
    visit("fbLikeCount", items.fbLikeCount, count);
    visit("fbCount", items.fbCount, count);
}

void forEachKey(SeasonRecord& record, auto visit) {
    visit("skipCond", record.skipCond);
    visit("skipCount", record.skipCount, skipTokens);
    visit("highScore", record.highScore, count);
    visit("modePlayed", record.modePlayed, count);
}

/// The levels that play can record in a stage's entry.
Range stageLevels(GameMode mode, int stage) {
    return {0, mostStageLevel(mode, stage)};
}

/// Calls `forEachKey` with the arguments that the record needs.
void forEachKeyOf(auto& record, auto visit, auto... extra) {
    forEachKey(record, extra..., visit);
}

/// Objects and lists as deep as these, and deeper, are no save's own: every saved value is near the top.
constexpr int deepestNesting = deepestSaveNesting;
/// No value that the game reads is written this long: it is a number, a stamp or a pair of numbers.
constexpr std::size_t longestValueRead = 4096;

/// A value of a key that the game reads, or a discarded one where the text can't be one that it uses.
Json valueRead(const std::string& text) {
    if (text.size() > longestValueRead)
        return Json::value_t::discarded;
    return parseBounded(text);
}

/// The record holds its creation values, which stand in for the values that can't be used. `depth` is how many
/// objects and lists hold the object, with itself.
void decodeObject(Members& json, auto& record, Mends& mends, int depth, std::string_view whose, auto... extra) {
    std::vector<std::string_view> known;
    forEachKeyOf(
        record,
        [&](const char* key, auto& field, auto... range) {
            known.emplace_back(key);
            const auto found = json.find(key);
            if (found == json.end())
                return;
            if (decodeValue(valueRead(found->second), field, range...))
                return;
            if (const Json creation = encodeValue(field); creation.is_null()) {
                json.erase(found);
                mends.push_back(fmt::format("\"{}\"{} held a value of no use, and is taken out", key, whose));
            } else {
                mends.push_back(
                    fmt::format("\"{}\"{} held a value of no use, and is now {}", key, whose, creation.dump()));
                found->second = creation.dump();
            }
        },
        extra...);
    // The keys that the game doesn't know are kept, unless their value is too deep for a save.
    for (auto member = json.begin(); member != json.end();) {
        std::size_t at = 0;
        if (std::ranges::find(known, member->first) == known.end() &&
            depth + valueAt(member->second, at).nesting > deepestNesting) {
            mends.push_back(fmt::format("\"{}\"{} is nested too deeply, and is dropped", member->first, whose));
            member = json.erase(member);
        } else {
            ++member;
        }
    }
}

void encodeObject(auto record, Members& json, auto... extra) {
    forEachKeyOf(
        record,
        [&json](const char* key, const auto& field, auto... /*range*/) {
            if (const Json value = encodeValue(field); !value.is_null())
                json[key] = value.dump();
        },
        extra...);
}

void keepObjectInRange(auto& record, auto... extra) {
    forEachKeyOf(
        record, [](const char* /*key*/, auto& field, auto... range) { keepValueInRange(field, range...); }, extra...);
}

Members membersOf(ValueText object) {
    Members members;
    forEachMember(object, [&members](std::string key, ValueText value) {
        members.insert_or_assign(std::move(key), std::string(value.text));
    });
    return members;
}

/// The whole text of a file.
ValueText topValue(std::string_view text) {
    std::size_t at = 0;
    return valueAt(text, at);
}

bool isObject(ValueText value) {
    return value.text.starts_with('{');
}

Mends decodeRecord(std::string_view text, Members& json, auto& record) {
    const ValueText top = topValue(text);
    require(isObject(top), "an object is expected");
    json = membersOf(top);
    Mends mends;
    decodeObject(json, record, mends, 1, "");
    return mends;
}

/// Equal texts are the same; the values that the game writes are short enough to compare as JSON too.
bool holdSameValue(const std::string& one, const std::string& other) {
    return one == other || (one.size() <= longestValueRead && other.size() <= longestValueRead &&
                            parseBounded(one) == parseBounded(other));
}

} // namespace

Mends decode(std::string_view text, Members& json, Profile& profile) {
    return decodeRecord(text, json, profile);
}

Mends decode(std::string_view text, SavedList& json, StageProgress& progress) {
    const ValueText top = topValue(text);
    require(top.text.starts_with('['), "a list is expected");
    const ListText entries = entriesOf(top, stageCount(progress.mode));
    Mends mends;
    progress.records.assign(entries.first.size(), {});
    json.entries.assign(entries.first.size(), {});
    for (std::size_t i = 0; i < entries.first.size(); ++i) {
        const int stage = static_cast<int>(i) + 1;
        const std::string whose = fmt::format(" of entry {}", stage);
        Members& entry = json.entries[i];
        if (isObject(entries.first[i])) {
            entry = membersOf(entries.first[i]);
        } else {
            encodeObject(progress.records[i], entry, stageLevels(progress.mode, stage));
            mends.push_back(fmt::format("entry {} is of no use, and is now {}", stage, textOf(entry)));
        }
        decodeObject(entry, progress.records[i], mends, 2, whose, stageLevels(progress.mode, stage));
    }
    // The game reads nothing of the others, and keeps them as they stand, unless they are too deep for a save.
    const auto isTooDeep = [](ValueText entry) { return 1 + entry.nesting > deepestNesting; };
    bool anyTooDeep = false;
    forEachEntry(entries.rest, [&](ValueText entry) { anyTooDeep = anyTooDeep || isTooDeep(entry); });
    if (!anyTooDeep) {
        json.rest = entries.rest;
        return mends;
    }
    json.rest.clear();
    std::size_t number = entries.first.size();
    forEachEntry(entries.rest, [&](ValueText entry) {
        ++number;
        if (isTooDeep(entry))
            mends.push_back(fmt::format("entry {} is nested too deeply, and is dropped", number));
        else
            json.rest.append(json.rest.empty() ? "" : ",").append(entry.text);
    });
    return mends;
}

Mends decode(std::string_view text, Members& json, Items& items) {
    Mends mends = decodeRecord(text, json, items);
    // Older files have only the one stamp of the last spin.
    if (!json.contains("slotDateOs"))
        items.slotDateOs = items.slotDate;
    return mends;
}

Mends decode(std::string_view text, Members& json, SeasonRecord& record) {
    return decodeRecord(text, json, record);
}

void keepInRange(Profile& profile) {
    keepObjectInRange(profile);
}

void keepInRange(StageProgress& progress) {
    for (std::size_t i = 0; i < progress.records.size(); ++i)
        keepObjectInRange(progress.records[i], stageLevels(progress.mode, static_cast<int>(i) + 1));
}

void keepInRange(Items& items) {
    keepObjectInRange(items);
}

void keepInRange(SeasonRecord& record) {
    keepObjectInRange(record);
}

void encode(const Profile& profile, Members& json) {
    encodeObject(profile, json);
}

void encode(const StageProgress& progress, SavedList& json) {
    json.entries.resize(std::max(json.entries.size(), progress.records.size()));
    for (std::size_t i = 0; i < progress.records.size(); ++i)
        encodeObject(progress.records[i], json.entries[i], stageLevels(progress.mode, static_cast<int>(i) + 1));
}

void encode(const Items& items, Members& json) {
    encodeObject(items, json);
}

void encode(const SeasonRecord& record, Members& json) {
    encodeObject(record, json);
}

std::string textOf(const Members& json) {
    std::string text = "{";
    for (const auto& [key, value] : json)
        text.append(text.size() > 1 ? "," : "").append(Json(key).dump()).append(":").append(value);
    return text + "}";
}

std::string textOf(const SavedList& json) {
    std::string text = "[";
    for (const Members& entry : json.entries)
        text.append(text.size() > 1 ? "," : "").append(textOf(entry));
    if (!json.rest.empty())
        text.append(text.size() > 1 ? "," : "").append(json.rest);
    return text + "]";
}

bool holdSame(const Members& one, const Members& other) {
    return std::ranges::equal(one, other, [](const auto& left, const auto& right) {
        return left.first == right.first && holdSameValue(left.second, right.second);
    });
}

bool holdSame(const SavedList& one, const SavedList& other) {
    return one.rest == other.rest &&
           std::ranges::equal(one.entries, other.entries,
                              [](const Members& left, const Members& right) { return holdSame(left, right); });
}

} // namespace quobble
