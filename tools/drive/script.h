#pragma once

#include "drive/driver.h"

#include <iosfwd>

namespace quobble {

/// Plays a script, a command a line, each as soon as it is read. `dump` writes to `output`.
/// At a bad line or a failed `expect` it throws `std::runtime_error` with the line's number and the reason.
void runScript(Driver& driver, std::istream& script, std::ostream& output);

} // namespace quobble
