#pragma once

#include <string>
#include <string_view>

namespace quobble {

/// Makes any text safe as part of a link: every byte but letters, digits and "-._~" becomes %XX.
std::string percentEncode(std::string_view text);
/// Adds "key=value" to an address's query. An empty address, which is one that is not set, stays empty.
std::string withQuery(const std::string& address, std::string_view key, std::string_view value);

} // namespace quobble
