#include "core/saves/quoted.h"

#include <fmt/format.h>

namespace quobble {

std::string quotedName(std::string_view name) {
    // The format's own escapes, which cover every character that isn't printable, and every byte that is no UTF-8.
    return fmt::format("{:?}", name);
}

std::string escapedControls(std::string_view said) {
    // Escaped as a name is, and then the quote and the backslash, which SQLite's sentences use as they stand, given
    // back.
    const std::string quoted = quotedName(said);
    std::string escaped;
    for (std::size_t at = 1; at + 1 < quoted.size(); ++at) {
        if (quoted[at] == '\\' && (quoted[at + 1] == '"' || quoted[at + 1] == '\\'))
            ++at;
        escaped += quoted[at];
    }
    return escaped;
}

} // namespace quobble
