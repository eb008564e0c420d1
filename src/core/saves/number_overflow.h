#pragma once

#include <string>

// Numbers too large for a double, which the JSON parser refuses, and with them the whole of the text.
namespace quobble {

/// Puts null in the place of each number in the JSON text that is too large for a double, so that it costs its own
/// value alone. Leaves the rest of the text as it is, strings too.
void nullNumbersTooLarge(std::string& text);

} // namespace quobble
