#pragma once

#include "core/saves/records.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <vector>

// The records as JSON, for the save code alone.
namespace quobble {

using Json = nlohmann::json;

/// The JSON is not even of the overall shape that the record's file should hold.
struct WrongShape : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One sentence for each value that a file held and the game couldn't use, saying what stands there now.
using Mends = std::vector<std::string>;

// A field whose key is missing keeps its value, and so does one whose value can't be used: such a value is put right
// in `json` too, as is a value cut for its depth, and both are told in the mends. These throw WrongShape.
Mends decode(Json& json, Profile& profile);
Mends decode(Json& json, StageProgress& progress);
Mends decode(Json& json, Items& items);
Mends decode(Json& json, SeasonRecord& record);

// `json` is null, or has been decoded before. Whatever else it holds stays.
void encode(const Profile& profile, Json& json);
void encode(const StageProgress& progress, Json& json);
void encode(const Items& items, Json& json);
void encode(const SeasonRecord& record, Json& json);

} // namespace quobble
