#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

// JSON read to a bounded depth, so that no file, however it was made, can exhaust the stack of whatever walks it.
namespace quobble {

using Json = nlohmann::json;

/// Far deeper than anything the game writes.
constexpr int deepestSaveNesting = 64;

/// A value nested deeper than `deepestSaveNesting` is never built: a discarded value stands in its place. Throws
/// Json::exception when the text isn't JSON.
Json parseBounded(std::string_view text);
/// Whether a discarded value stands anywhere in it.
bool holdsCutValue(const Json& json);

} // namespace quobble
