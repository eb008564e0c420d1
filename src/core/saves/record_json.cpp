#include "core/saves/record_json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace quobble {
namespace {

/// Beyond anything that play can reach, and low enough to count on from without overflow.
constexpr double largestNumber = 2e9;

void require(bool condition, const char* complaint) {
    if (!condition)
        throw WrongShape(complaint);
}

// ---- Single values

void decodeValue(const Json& json, int& value) {
    require(json.is_number() && std::abs(json.get<double>()) <= largestNumber, "a number is expected");
    value = json.get<int>();
}

int numberIn(const Json& json) {
    int value = 0;
    decodeValue(json, value);
    return value;
}

void decodeValue(const Json& json, bool& value) {
    value = numberIn(json) != 0;
}

void decodeValue(const Json& json, std::optional<int>& value) {
    value = numberIn(json);
}

void decodeValue(const Json& json, MusicSetting& value) {
    value = MusicSetting{numberIn(json)};
    require(value >= MusicSetting::On && value <= MusicSetting::OnAgain, "no such music setting");
}

void decodeValue(const Json& json, std::optional<DateStamp>& value) {
    value = json.is_string() ? parseDateStamp(json.get<std::string>()) : std::nullopt;
    require(value || json == 0, "a date is expected");
}

void decodeValue(const Json& json, std::array<int, 2>& value) {
    require(json.is_array() && json.size() == value.size(), "two numbers are expected");
    value = {numberIn(json[0]), numberIn(json[1])};
}

/// Flags and settings are stored as numbers too.
Json encodeValue(auto value) {
    return static_cast<int>(value);
}

Json encodeValue(std::optional<int> value) {
    return value ? Json(*value) : Json();
}

Json encodeValue(std::optional<DateStamp> value) {
    return value ? Json(formatDateStamp(*value)) : Json(0);
}

Json encodeValue(std::array<int, 2> value) {
    return value;
}

// ---- The keys of each object, which serve both directions

void forEachKey(Profile& profile, auto visit) {
    visit("highScore", profile.highScore);
    visit("gamePlayed", profile.gamePlayed);
    visit("tableCreate", profile.tableCreate);
    visit("musicMute", profile.musicMute);
    visit("soundMute", profile.soundMute);
    visit("levelFailCount", profile.levelFailCount);
}

void forEachKey(StageRecord& record, auto visit) {
    visit("level", record.level);
}

void forEachKey(Items& items, auto visit) {
    visit("currDate", items.currDate);
    visit("slotDate", items.slotDate);
    visit("slotDateOs", items.slotDateOs);
    visit("metalBall", items.metalBall);
    visit("bouncyBall", items.bouncyBall);
    visit("tinyBomb", items.tinyBomb);
    visit("season", items.season);
    visit("hintTip", items.hintTip);
    visit("rateUs", items.rateUs);
    visit("shareDate", items.shareDate);
    visit("twCount", items.twCount);
    visit("mailCount", items.mailCount);
    visit("fbLikeCount", items.fbLikeCount);
    visit("fbCount", items.fbCount);
}

void forEachKey(SeasonRecord& record, auto visit) {
    visit("skipCond", record.skipCond);
    visit("skipCount", record.skipCount);
    visit("highScore", record.highScore);
    visit("modePlayed", record.modePlayed);
}

void decodeObject(const Json& json, auto& record) {
    require(json.is_object(), "an object is expected");
    forEachKey(record, [&json](const char* key, auto& field) {
        if (json.contains(key))
            decodeValue(json[key], field);
    });
}

void encodeObject(auto record, Json& json) {
    forEachKey(record, [&json](const char* key, const auto& field) {
        if (Json value = encodeValue(field); !value.is_null())
            json[key] = std::move(value);
    });
}

} // namespace

void decode(const Json& json, Profile& profile) {
    decodeObject(json, profile);
}

void decode(const Json& json, StageProgress& progress) {
    require(json.is_array(), "a list is expected");
    progress.records.assign(json.size(), {});
    for (std::size_t i = 0; i < json.size(); ++i)
        decodeObject(json[i], progress.records[i]);
}

void decode(const Json& json, Items& items) {
    decodeObject(json, items);
    // Older files have only the one stamp of the last spin.
    if (!json.contains("slotDateOs"))
        items.slotDateOs = items.slotDate;
}

void decode(const Json& json, SeasonRecord& record) {
    decodeObject(json, record);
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
