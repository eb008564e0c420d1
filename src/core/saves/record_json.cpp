#include "core/saves/record_json.h"

#include "core/saves/bounded_json.h"
#include "core/saves/quoted.h"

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

/// The keys that the record reads.
std::vector<std::string> keysOf(auto& record, auto... extra) {
    std::vector<std::string> keys;
    forEachKeyOf(
        record, [&keys](const char* key, auto&... /*field and range*/) { keys.emplace_back(key); }, extra...);
    return keys;
}

KeptText keptText(std::string text) {
    return text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text));
}

/// Parts the members that the record reads from the others, and leaves out those that are too deep for a save, telling
/// them in `dropped`. `depth` is how many objects and lists hold the object, with itself.
SavedObject objectOf(ValueText object, auto& record, int depth, std::string_view whose, Mends& dropped, auto... extra) {
    const std::vector<std::string> known = keysOf(record, extra...);
    SavedObject saved;
    std::string others;
    forEachMember(object, [&](std::string_view written, ValueText value) {
        std::string key = keyOf(written);
        if (std::ranges::find(known, key) != known.end())
            saved.known.insert_or_assign(std::move(key), std::string(value.text));
        else if (depth + value.nesting > deepestSaveNesting)
            dropped.push_back(fmt::format("{}{} is nested too deeply, and is dropped", quotedName(key), whose));
        else
            others.append(others.empty() ? "" : ",").append(written).append(":").append(value.text);
    });
    saved.others = keptText(std::move(others));
    return saved;
}

/// The record holds its creation values, which stand in for the values that can't be used.
void decodeObject(SavedObject& json, auto& record, Mends& mends, std::string_view whose, auto... extra) {
    forEachKeyOf(
        record,
        [&](const char* key, auto& field, auto... range) {
            const auto found = json.known.find(key);
            if (found == json.known.end())
                return;
            if (decodeValue(parseValueRead(found->second), field, range...))
                return;
            if (const Json creation = encodeValue(field); creation.is_null()) {
                json.known.erase(found);
                mends.push_back(fmt::format("\"{}\"{} held a value of no use, and is taken out", key, whose));
            } else {
                mends.push_back(
                    fmt::format("\"{}\"{} held a value of no use, and is now {}", key, whose, creation.dump()));
                found->second = creation.dump();
            }
        },
        extra...);
}

/// Splits and decodes an object that stands at `depth`, and tells first what it put right, then what it dropped.
void decodeObject(ValueText object, SavedObject& json, auto& record, Mends& mends, int depth, std::string_view whose,
                  auto... extra) {
    Mends dropped;
    json = objectOf(object, record, depth, whose, dropped, extra...);
    decodeObject(json, record, mends, whose, extra...);
    mends.insert(mends.end(), dropped.begin(), dropped.end());
}

void encodeObject(auto record, SavedObject& json, auto... extra) {
    forEachKeyOf(
        record,
        [&json](const char* key, const auto& field, auto... /*range*/) {
            if (const Json value = encodeValue(field); !value.is_null())
                json.known[key] = value.dump();
        },
        extra...);
}

void keepObjectInRange(auto& record, auto... extra) {
    forEachKeyOf(
        record, [](const char* /*key*/, auto& field, auto... range) { keepValueInRange(field, range...); }, extra...);
}

bool isObject(ValueText value) {
    return value.text.starts_with('{');
}

Mends decodeRecord(std::string_view text, SavedObject& json, auto& record) {
    const ValueText top = wholeValue(text);
    require(isObject(top), "an object is expected");
    Mends mends;
    decodeObject(top, json, record, mends, 1, "");
    return mends;
}

/// Equal texts are the same; the values that the game writes are short enough to compare as JSON too.
bool holdSameValue(const std::string& one, const std::string& other) {
    return one == other || parseValueRead(one) == parseValueRead(other);
}

bool holdSame(const KeptText& one, const KeptText& other) {
    return one == other || (one && other && *one == *other);
}

void appendPart(std::string& text, std::string_view part) {
    text.append(text.size() > 1 ? "," : "").append(part);
}

} // namespace

Mends decode(std::string_view text, SavedObject& json, Profile& profile) {
    return decodeRecord(text, json, profile);
}

Mends decode(std::string_view text, SavedList& json, StageProgress& progress) {
    const ValueText top = wholeValue(text);
    require(top.text.starts_with('['), "a list is expected");
    const ListText entries = entriesOf(top, stageCount(progress.mode));
    Mends mends;
    progress.records.assign(entries.first.size(), {});
    json.entries.assign(entries.first.size(), {});
    for (std::size_t i = 0; i < entries.first.size(); ++i) {
        const int stage = static_cast<int>(i) + 1;
        const std::string whose = fmt::format(" of entry {}", stage);
        SavedObject& entry = json.entries[i];
        StageRecord& record = progress.records[i];
        if (isObject(entries.first[i])) {
            decodeObject(entries.first[i], entry, record, mends, 2, whose, stageLevels(progress.mode, stage));
        } else {
            encodeObject(record, entry, stageLevels(progress.mode, stage));
            mends.push_back(fmt::format("entry {} is of no use, and is now {}", stage, textOf(entry)));
        }
    }
    // The game reads nothing of the others, and keeps them as they stand, unless they are too deep for a save.
    const auto isTooDeep = [](ValueText entry) { return 1 + entry.nesting > deepestSaveNesting; };
    bool anyTooDeep = false;
    forEachEntry(entries.rest, [&](ValueText entry) { anyTooDeep = anyTooDeep || isTooDeep(entry); });
    if (!anyTooDeep) {
        json.rest = keptText(std::string(entries.rest));
        return mends;
    }
    std::string rest;
    std::size_t number = entries.first.size();
    forEachEntry(entries.rest, [&](ValueText entry) {
        ++number;
        if (isTooDeep(entry))
            mends.push_back(fmt::format("entry {} is nested too deeply, and is dropped", number));
        else
            rest.append(rest.empty() ? "" : ",").append(entry.text);
    });
    json.rest = keptText(std::move(rest));
    return mends;
}

Mends decode(std::string_view text, SavedObject& json, Items& items) {
    Mends mends = decodeRecord(text, json, items);
    // Older files have only the one stamp of the last spin.
    if (!json.known.contains("slotDateOs"))
        items.slotDateOs = items.slotDate;
    return mends;
}

Mends decode(std::string_view text, SavedObject& json, SeasonRecord& record) {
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

void encode(const Profile& profile, SavedObject& json) {
    encodeObject(profile, json);
}

void encode(const StageProgress& progress, SavedList& json) {
    json.entries.resize(std::max(json.entries.size(), progress.records.size()));
    for (std::size_t i = 0; i < progress.records.size(); ++i)
        encodeObject(progress.records[i], json.entries[i], stageLevels(progress.mode, static_cast<int>(i) + 1));
}

void encode(const Items& items, SavedObject& json) {
    encodeObject(items, json);
}

void encode(const SeasonRecord& record, SavedObject& json) {
    encodeObject(record, json);
}

std::string textOf(const SavedObject& json) {
    std::string text = "{";
    for (const auto& [key, value] : json.known)
        appendPart(text, Json(key).dump() + ":" + value);
    if (json.others)
        appendPart(text, *json.others);
    return text + "}";
}

std::string textOf(const SavedList& json) {
    std::string text = "[";
    for (const SavedObject& entry : json.entries)
        appendPart(text, textOf(entry));
    if (json.rest)
        appendPart(text, *json.rest);
    return text + "]";
}

bool holdSame(const SavedObject& one, const SavedObject& other) {
    return holdSame(one.others, other.others) &&
           std::ranges::equal(one.known, other.known, [](const auto& left, const auto& right) {
               return left.first == right.first && holdSameValue(left.second, right.second);
           });
}

bool holdSame(const SavedList& one, const SavedList& other) {
    return holdSame(one.rest, other.rest) &&
           std::ranges::equal(one.entries, other.entries,
                              [](const SavedObject& left, const SavedObject& right) { return holdSame(left, right); });
}

} // namespace quobble
