#pragma once

#include "core/saves/records.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>

// The records as JSON, for the save code alone.
namespace quobble {

using Json = nlohmann::json;

/// The JSON is not what the record's file should hold.
struct WrongShape : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A field whose key is missing keeps its value. These throw WrongShape.
void decode(const Json& json, Profile& profile);
void decode(const Json& json, StageProgress& progress);
void decode(const Json& json, Items& items);
void decode(const Json& json, SeasonRecord& record);

// `json` is null, or has been decoded before. Whatever else it holds stays.
void encode(const Profile& profile, Json& json);
void encode(const StageProgress& progress, Json& json);
void encode(const Items& items, Json& json);
void encode(const SeasonRecord& record, Json& json);

} // namespace quobble
