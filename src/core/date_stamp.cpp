/*
 * Converts between clock times, local date stamps and their fixed-width text. Parsing leans on
 * formatting: it reads the fields leniently, then accepts the result only if formatting it gives
 * back the same text.
 */
#include "core/date_stamp.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace quobble {

using namespace std::chrono;

namespace {

constexpr std::size_t stampLength = std::string_view("YYYY-MM-DD hh:mm:ss").size();

} // namespace

DateStamp dateStampOf(ClockTime time) {
    const std::time_t sinceEpoch = time.time_since_epoch().count();
    // The offset is the one in force at that moment, so summer time is included. At 10:00 UTC with
    // an offset of 7200 s, the stamp reads 12:00.
    std::tm local{};
    localtime_r(&sinceEpoch, &local);
    return DateStamp{seconds{sinceEpoch + local.tm_gmtoff}};
}

std::optional<std::string> formatDateStamp(DateStamp stamp) {
    // floor rounds towards the past, so the time of day is never negative: one second before 1970
    // gives 1969-12-31 and 23:59:59.
    const local_days midnight = floor<days>(stamp);
    const year_month_day date{midnight};
    const hh_mm_ss time{stamp - midnight};
    std::string text =
        fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int{date.year()}, unsigned{date.month()},
                    unsigned{date.day()}, time.hours().count(), time.minutes().count(), time.seconds().count());
    // Beyond the year 9999 the fields would no longer stand at their places.
    if (text.size() != stampLength)
        return std::nullopt;
    return text;
}

std::optional<DateStamp> parseDateStamp(std::string_view text) {
    if (text.size() != stampLength)
        return {};
    // A field without leading digits reads as 0, and reading stops at the first stray character.
    // Neither is reported here, since the checks below catch it.
    const auto field = [text](std::size_t start, std::size_t length) {
        int value = 0;
        std::from_chars(text.data() + start, text.data() + start + length, value);
        return value;
    };
    const year_month_day date = year{field(0, 4)} / field(5, 2) / field(8, 2);
    // A day such as 30 February stops here, before the conversion to local_days could carry it
    // into March.
    if (!date.ok())
        return {};
    // An hour of 24 rolls over to the next day at 00:00:00, so its text no longer matches and the
    // stamp is refused.
    const DateStamp stamp = local_days{date} + hours{field(11, 2)} + minutes{field(14, 2)} + seconds{field(17, 2)};
    // A stray character or a field out of range doesn't survive the way back.
    return formatDateStamp(stamp) == text ? std::optional(stamp) : std::nullopt;
}

} // namespace quobble
