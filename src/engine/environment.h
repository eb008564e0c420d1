#pragma once

#include <cstdlib>
#include <string>

namespace quobble {

/// Empty when the variable is not set.
inline std::string environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace quobble
