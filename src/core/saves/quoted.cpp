#include "core/saves/quoted.h"

#include <fmt/format.h>

namespace quobble {

std::string quotedName(std::string_view name) {
    // The format's own escapes, which cover every character that isn't printable, and every byte that is no UTF-8.
    return fmt::format("{:?}", name);
}

} // namespace quobble
