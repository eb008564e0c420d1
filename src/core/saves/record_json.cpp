#include "core/saves/record_json.h"

#include "core/saves/bounded_json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

// ---- The keys of each object, which serve both directions

void forEachKey(Profile& profile, auto visit) {
    visit("highScore", profile.highScore, count);
    visit("gamePlayed", profile.gamePlayed, count);
    visit("tableCreate", profile.tableCreate, count);
    visit("musicMute", profile.musicMute);
    visit("soundMute", profile.soundMute, flag);
    visit("levelFailCount", profile.levelFailCount, count);
}

void forEachKey(StageRecord& record, auto visit) {
    visit("level", record.level, count);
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
    visit("skipCount", record.skipCount, count);
    visit("highScore", record.highScore, count);
    visit("modePlayed", record.modePlayed, count);
}

/// The record holds its creation values, which stand in for the values that can't be used.
void decodeObject(Json& json, auto& record, Mends& mends, std::string_view whose = "") {
    forEachKey(record, [&](const char* key, auto& field, auto... range) {
        const auto found = json.find(key);
        if (found == json.end())
            return;
        if (decodeValue(*found, field, range...))
            return;
        if (Json creation = encodeValue(field); creation.is_null()) {
            json.erase(found);
            mends.push_back(fmt::format("\"{}\"{} held a value of no use, and is taken out", key, whose));
        } else {
            mends.push_back(fmt::format("\"{}\"{} held a value of no use, and is now {}", key, whose, creation.dump()));
            *found = std::move(creation);
        }
    });
    // The keys that the game doesn't know are kept, unless their value was too deep to read.
    for (auto item = json.begin(); item != json.end();) {
        if (holdsCutValue(*item)) {
            mends.push_back(fmt::format("\"{}\"{} is nested too deeply, and is dropped", item.key(), whose));
            item = json.erase(item);
        } else {
            ++item;
        }
    }
}

void encodeObject(auto record, Json& json) {
    forEachKey(record, [&json](const char* key, const auto& field, auto... /*range*/) {
        if (Json value = encodeValue(field); !value.is_null())
            json[key] = std::move(value);
    });
}

Mends decodeRecord(Json& json, auto& record) {
    require(json.is_object(), "an object is expected");
    Mends mends;
    decodeObject(json, record, mends);
    return mends;
}

} // namespace

Mends decode(Json& json, Profile& profile) {
    return decodeRecord(json, profile);
}

Mends decode(Json& json, StageProgress& progress) {
    require(json.is_array(), "a list is expected");
    Mends mends;
    progress.records.assign(json.size(), {});
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string whose = fmt::format(" of entry {}", i + 1);
        if (!json[i].is_object()) {
            json[i] = Json::object();
            encodeObject(progress.records[i], json[i]);
            mends.push_back(fmt::format("entry {} is of no use, and is now {}", i + 1, json[i].dump()));
        }
        decodeObject(json[i], progress.records[i], mends, whose);
    }
    return mends;
}

Mends decode(Json& json, Items& items) {
    Mends mends = decodeRecord(json, items);
    // Older files have only the one stamp of the last spin.
    if (!json.contains("slotDateOs"))
        items.slotDateOs = items.slotDate;
    return mends;
}

Mends decode(Json& json, SeasonRecord& record) {
    return decodeRecord(json, record);
}

void encode(const Profile& profile, Json& json) {
    encodeObject(profile, json);
}

void encode(const StageProgress& progress, Json& json) {
    if (json.is_null())
        json = Json::array();
    for (std::size_t i = 0; i < progress.records.size(); ++i)
        encodeObject(progress.records[i], json[i]);
}

void encode(const Items& items, Json& json) {
    encodeObject(items, json);
}

void encode(const SeasonRecord& record, Json& json) {
    encodeObject(record, json);
}

} // namespace quobble
