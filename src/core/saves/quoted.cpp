#include "core/saves/quoted.h"

#include <fmt/format.h>

namespace quobble {

std::string quotedName(std::string_view name) {
    // The format's own escapes, which cover every character that isn't printable, and every byte that is no UTF-8.
    return fmt::format("{:?}", name);
}

std::string escapedControls(std::string_view said) {
    std::string escaped;
    for (const char character : said) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x20 && byte != 0x7f) {
            escaped += character;
            continue;
        }
        // The same escape as in a name, without its quotes.
        const std::string quoted = quotedName(std::string_view(&character, 1));
        escaped += quoted.substr(1, quoted.size() - 2);
    }
    return escaped;
}

} // namespace quobble
