/*
 * Escapes text for links and appends it to addresses: the key and value are encoded but the
 * address is left as it stands, so calls can be chained to add several pairs.
 */
#include "engine/address.h"

namespace quobble {
namespace {

bool isUnreserved(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9') ||
           std::string_view("-._~").find(letter) != std::string_view::npos;
}

} // namespace

std::string percentEncode(std::string_view text) {
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::string encoded;
    for (const char letter : text) {
        // A plain char may be negative and would index before the digits. The byte 0xC3 is 195, so
        // 195 / 16 = 12 and 195 % 16 = 3 give %C3.
        const auto byte = static_cast<unsigned char>(letter);
        if (isUnreserved(letter))
            encoded += letter;
        else
            encoded += {'%', hexDigits[byte / 16], hexDigits[byte % 16]};
    }
    return encoded;
}

std::string withQuery(const std::string& address, std::string_view key, std::string_view value) {
    if (address.empty())
        return address;
    const char separator = address.find('?') == std::string::npos ? '?' : '&';
    return address + separator + percentEncode(key) + '=' + percentEncode(value);
}

} // namespace quobble
