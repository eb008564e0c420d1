#pragma once

#include <string>
#include <string_view>

namespace quobble {

/// A name that a save holds, as a line says it: in double quotes, with every control character, every byte that is no
/// UTF-8 and the quote and the backslash themselves written as escapes, as `"a\nb"` or `"\x1b[31m"`. Whatever another
/// program named a thing, the line stays one line, and says nothing to the terminal.
std::string quotedName(std::string_view name);

/// What SQLite says of a file, which may hold its names as they stand, with everything that `quotedName` escapes
/// written as an escape but for the quote and the backslash, and the rest as it is.
std::string escapedControls(std::string_view said);

} // namespace quobble
