#pragma once

#include "engine/time.h"

#include <optional>
#include <string>
#include <string_view>

namespace quobble {

/// The date and time as the player's own clock shows them. Subtracting two gives the time between them.
using DateStamp = std::chrono::local_seconds;

DateStamp dateStampOf(ClockTime time);

/// "YYYY-MM-DD hh:mm:ss", as the item file holds it. Nothing for a time that this form can't hold.
std::optional<std::string> formatDateStamp(DateStamp stamp);
/// Nothing unless the text has that form and names a real date and time.
std::optional<DateStamp> parseDateStamp(std::string_view text);

} // namespace quobble
