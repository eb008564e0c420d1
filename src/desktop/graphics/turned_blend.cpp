#include "desktop/graphics/turned_blend.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quobble {
namespace {

constexpr std::int32_t half = 1 << 15;
/// The filter weighs its four pixels in steps of 1/128.
constexpr int weightBits = 7;
constexpr int fractionBits = 16;
constexpr std::uint32_t twoChannels = 0x00ff00ff;

/// Where the centre of the first pixel of the box's row `y` lands on one axis, rounded as the library rounds it.
std::int32_t rowStart(std::int32_t alongX, std::int32_t alongY, std::int32_t offset, int y) {
    const std::int64_t whole = std::int64_t{alongY} * y + offset;
    const std::int64_t halves = (std::int64_t{alongX} + alongY) * half;
    return static_cast<std::int32_t>(whole + ((halves + half) >> fractionBits));
}

int weightOf(std::int32_t position) {
    return (position >> (fractionBits - weightBits)) & ((1 << weightBits) - 1);
}

#if defined(__SSE2__)

/// Each channel is the weighed sum of four, in 128ths across and down, rounded down: first down each column, which
/// stays within 16 bits, then across.
Pixel interpolate(const Pixel* upper, const Pixel* lower, int across, int down) {
    const __m128i zero = _mm_setzero_si128();
    const auto pair = [&](const Pixel* two) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(two)), zero);
    };
    const __m128i columns = _mm_add_epi16(_mm_mullo_epi16(pair(upper), _mm_set1_epi16(static_cast<short>(128 - down))),
                                          _mm_mullo_epi16(pair(lower), _mm_set1_epi16(static_cast<short>(down))));
    const __m128i sideBySide = _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
    const __m128i weights = _mm_set1_epi32(across << 16 | (128 - across));
    const __m128i sums = _mm_srli_epi32(_mm_madd_epi16(sideBySide, weights), 2 * weightBits);
    const __m128i packed = _mm_packs_epi32(sums, zero);
    return static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, zero)));
}

#else

Pixel interpolate(const Pixel* upper, const Pixel* lower, int across, int down) {
    const std::array<Pixel, 4> corners{upper[0], upper[1], lower[0], lower[1]};
    const std::array<unsigned, 4> weights{(128U - across) * (128U - down), across * (128U - down),
                                          (128U - across) * down, static_cast<unsigned>(across * down)};
    Pixel result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        unsigned sum = 0;
        for (std::size_t corner = 0; corner < corners.size(); ++corner)
            sum += (corners[corner] >> shift & 0xffU) * weights[corner];
        result |= (sum >> (2 * weightBits)) << shift;
    }
    return result;
}

#endif

/// Two channels at once, each times `factor` / 255, rounded to the nearest.
std::uint32_t scaledPair(std::uint32_t channels, std::uint32_t factor) {
    const std::uint32_t product = channels * factor + 0x00800080U;
    return ((product + (product >> 8 & twoChannels)) >> 8) & twoChannels;
}

Pixel scaled(Pixel pixel, std::uint32_t factor) {
    return scaledPair(pixel & twoChannels, factor) | scaledPair(pixel >> 8 & twoChannels, factor) << 8;
}

/// Two channels at once, each stopping at 255.
std::uint32_t saturatedSum(std::uint32_t a, std::uint32_t b) {
    std::uint32_t sum = a + b;
    sum |= 0x01000100U - (sum >> 8 & 0x00010001U);
    return sum & twoChannels;
}

Pixel over(Pixel source, Pixel below) {
    const Pixel under = scaled(below, 255 - (source >> 24));
    return saturatedSum(source & twoChannels, under & twoChannels) |
           saturatedSum(source >> 8 & twoChannels, under >> 8 & twoChannels) << 8;
}

/// The filter's four pixels where some fall outside the picture, which are clear there.
std::array<Pixel, 4> edgePixels(const Bitmap& source, int column, int row) {
    const auto at = [&source](int x, int y) {
        return x >= 0 && x < source.size.width && y >= 0 && y < source.size.height ? source.row(y)[x] : Pixel{0};
    };
    return {at(column, row), at(column + 1, row), at(column, row + 1), at(column + 1, row + 1)};
}

void lay(Pixel laid, std::uint8_t strength, Pixel& below) {
    if (strength < 255)
        laid = scaled(laid, strength);
    if (laid >= 0xff000000U)
        below = laid;
    else if (laid != 0)
        below = over(laid, below);
}

} // namespace

void blendTurned(const Bitmap& source, const FixedAffine& toSource, PixelBox box, std::uint8_t strength,
                 const PixelRows& target) {
    const int width = source.size.width;
    const int height = source.size.height;
    const Pixel* pixels = source.row(0);
    // A pixel of the filter that falls outside the picture is clear. Around the edges the four are copied here.
    std::array<Pixel, 4> edge{};
    const int right = box.left + box.size.width;
    for (int y = box.top; y < box.top + box.size.height; ++y) {
        // The filter's four pixels begin half a pixel up and to the left of the centre.
        std::int32_t across = rowStart(toSource.xx, toSource.xy, toSource.x0, y - box.top) - half;
        std::int32_t down = rowStart(toSource.yx, toSource.yy, toSource.y0, y - box.top) - half;
        Pixel* out = target.row(y) + box.left;
        for (int x = box.left; x < right; ++x, ++out, across += toSource.xx, down += toSource.yx) {
            const int column = across >> fractionBits;
            const int row = down >> fractionBits;
            if (static_cast<unsigned>(column + 1) > static_cast<unsigned>(width) ||
                static_cast<unsigned>(row + 1) > static_cast<unsigned>(height))
                continue;
            const Pixel* upper = pixels + std::ptrdiff_t{row} * width + column;
            const Pixel* lower = upper + width;
            if (column < 0 || row < 0 || column + 1 == width || row + 1 == height) {
                edge = edgePixels(source, column, row);
                upper = edge.data();
                lower = edge.data() + 2;
            }
            if ((upper[0] | upper[1] | lower[0] | lower[1]) == 0)
                continue;
            lay(interpolate(upper, lower, weightOf(across), weightOf(down)), strength, *out);
        }
    }
}

} // namespace quobble
