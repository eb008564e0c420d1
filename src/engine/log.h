#pragma once

#include <string_view>

namespace quobble {

/// Says in one line on stderr that something went wrong.
void reportProblem(std::string_view message);

} // namespace quobble
