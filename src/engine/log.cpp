#include "engine/log.h"

#include <iostream>

namespace quobble {

void reportProblem(std::string_view message) {
    std::cerr << "quobble: " << message << '\n';
}

} // namespace quobble
