/*
 * Decodes bytes that may be malformed and puts U+FFFD where they don't decode. Input meant as
 * UTF-8 is measured one character at a time and copied unchanged, while UTF-16 is read in two-byte
 * units, joined where two surrogates make a pair, and encoded anew. Both loops move forward at
 * every turn, so they end whatever the bytes are.
 */
#include "sqlite_format/utf_text.h"

#include <array>

namespace quobble {

namespace {

constexpr char32_t lastCharacter = 0x10FFFF;
constexpr char32_t firstSurrogate = 0xD800;
constexpr char32_t firstLowSurrogate = 0xDC00;
constexpr char32_t lastSurrogate = 0xDFFF;

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0U) == 0x80U;
}

/// The length of the character that begins at `at`, or 0 where none does.
std::size_t characterLength(std::span<const std::uint8_t> bytes, std::size_t at) {
    const std::uint8_t first = bytes[at];
    if (first < 0x80U)
        return 1;
    // Of a lead byte of two, three and four bytes: its mask, the bits that it carries and the least that fits none
    // shorter.
    struct Lead {
        std::uint8_t mask;
        std::uint8_t bits;
        char32_t least;
    };
    // For a lead of two bytes the mask 0xE0 leaves 0x1F as the character's own bits. The least
    // value turns away overlong forms: C0 80 decodes to 0, which is below 0x80.
    constexpr std::array<Lead, 3> leads{{{0xE0U, 0xC0U, 0x80}, {0xF0U, 0xE0U, 0x800}, {0xF8U, 0xF0U, 0x10000}}};
    for (std::size_t extra = 1; extra <= leads.size(); ++extra) {
        const Lead& lead = leads[extra - 1];
        if ((first & lead.mask) != lead.bits)
            continue;
        // The last continuation byte lies at `at + extra`, so a character cut short by the end is
        // refused before it is read.
        if (at + extra >= bytes.size())
            return 0;
        char32_t character = first & static_cast<std::uint8_t>(~lead.mask);
        for (std::size_t next = 1; next <= extra; ++next) {
            if (!isContinuation(bytes[at + next]))
                return 0;
            character = character << 6U | (bytes[at + next] & 0x3FU);
        }
        const bool isSurrogate = character >= firstSurrogate && character <= lastSurrogate;
        return character >= lead.least && character <= lastCharacter && !isSurrogate ? extra + 1 : 0;
    }
    // A continuation byte with no lead before it, or a byte from 0xF8 up, matches none of the
    // leads.
    return 0;
}

// The callers pass no surrogate and nothing past U+10FFFF, as neither is checked here. U+20AC
// gives E2 82 AC.
void appendUtf8(std::string& text, char32_t character) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (character < 0x80) {
        text += byte(character);
    } else if (character < 0x800) {
        text += byte(0xC0U | character >> 6U);
        text += byte(0x80U | (character & 0x3FU));
    } else if (character < 0x10000) {
        text += byte(0xE0U | character >> 12U);
        text += byte(0x80U | (character >> 6U & 0x3FU));
        text += byte(0x80U | (character & 0x3FU));
    } else {
        text += byte(0xF0U | character >> 18U);
        text += byte(0x80U | (character >> 12U & 0x3FU));
        text += byte(0x80U | (character >> 6U & 0x3FU));
        text += byte(0x80U | (character & 0x3FU));
    }
}

} // namespace

std::string validUtf8(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = characterLength(bytes, at);
        if (length == 0) {
            text += replacementCharacter;
            // Passing over one byte alone keeps a good character behind a broken one: E2 82 41
            // gives two U+FFFD and then A.
            ++at;
        } else {
            text.append(reinterpret_cast<const char*>(bytes.data() + at), length);
            at += length;
        }
    }
    return text;
}

std::string utf8OfUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    const auto unit = [&](std::size_t at) {
        const auto high = static_cast<char32_t>(bytes[bigEndian ? at : at + 1]);
        const auto low = static_cast<char32_t>(bytes[bigEndian ? at + 1 : at]);
        return high << 8U | low;
    };
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t first = unit(at);
        if (first < firstSurrogate || first > lastSurrogate) {
            appendUtf8(text, first);
            continue;
        }
        const bool paired = first < firstLowSurrogate && at + 3 < bytes.size() && unit(at + 2) >= firstLowSurrogate &&
                            unit(at + 2) <= lastSurrogate;
        if (!paired) {
            text += replacementCharacter;
            // Only this unit is given up: the next may be a character or begin a pair.
            continue;
        }
        // Each half carries ten bits: D83D DE00 gives 0x3D << 10 | 0x200, which is 0xF600, and so
        // U+1F600.
        appendUtf8(text, 0x10000 + ((first - firstSurrogate) << 10U | (unit(at + 2) - firstLowSurrogate)));
        at += 2;
    }
    if (at < bytes.size())
        text += replacementCharacter;
    return text;
}

} // namespace quobble
