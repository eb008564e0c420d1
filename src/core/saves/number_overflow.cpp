/*
 * Walks the JSON text once, stepping over its strings, and cuts out each run of number characters
 * for isTooLarge to judge. That parses the run, and only where the result is out of range looks at
 * the place of its first significant digit. The pieces between replaced numbers are gathered in a
 * second string, which takes the text's place at the end if anything was replaced.
 */
#include "core/saves/number_overflow.h"

#include <charconv>
#include <string_view>

namespace quobble {
namespace {

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

bool isInNumber(char character) {
    return isDigit(character) || character == '-' || character == '+' || character == '.' || character == 'e' ||
           character == 'E';
}

/// A number that is out of a double's range is either too large or so near to 0 that it reads as 0; it is too large
/// when its first significant digit stands at 10^0 or above.
bool isTooLarge(std::string_view number) {
    double value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc::result_out_of_range)
        return false;
    if (number.starts_with('-'))
        number.remove_prefix(1);
    const std::size_t exponentAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view written = number.substr(exponentAt + 1);
        // std::from_chars takes a minus sign but no plus.
        if (written.starts_with('+'))
            written.remove_prefix(1);
        // An exponent that overflows even a long long decides by its sign alone.
        if (std::from_chars(written.data(), written.data() + written.size(), exponent).ec ==
            std::errc::result_out_of_range)
            return !written.starts_with('-');
    }
    const std::size_t point = mantissa.find('.');
    const auto wholeDigits = static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    long long firstSignificant = 0;
    for (const char digit : mantissa) {
        if (digit == '0' || digit == '.') {
            firstSignificant += digit == '0';
            continue;
        }
        break;
    }
    // For 0.001e400, 1 whole digit and 3 leading zeros give 1 - 1 - 3 + 400 = 397, which is too
    // large; 1e-400 gives -400, which is not.
    return wholeDigits - 1 - firstSignificant + exponent >= 0;
}

} // namespace

void nullNumbersTooLarge(std::string& text) {
    std::string mended;
    bool replaced = false;
    std::size_t copied = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '"') {
            // A backslash takes the next character with it, so that an escaped quote doesn't end
            // the string.
            for (++at; at < text.size() && text[at] != '"'; ++at)
                at += text[at] == '\\';
            ++at;
        } else if (text[at] == '-' || isDigit(text[at])) {
            const std::size_t start = at;
            while (at < text.size() && isInNumber(text[at]))
                ++at;
            if (isTooLarge(std::string_view(text).substr(start, at - start))) {
                // In [1e400,2] this appends the bracket and null, and the rest is copied from
                // index 6, the comma.
                mended.append(text, copied, start - copied).append("null");
                copied = at;
                replaced = true;
            }
        } else {
            ++at;
        }
    }
    if (replaced)
        text = mended.append(text, copied);
}

} // namespace quobble
