#pragma once

#include "desktop/graphics/filtered_blend_rows.h"

#include <optional>

#if defined(__SSE2__)
#include <immintrin.h>

// What the vector registers' pixel arithmetic shares with that of the wide registers.
namespace quobble::blending {

/// Each 16-bit lane times its factor / 255, rounded to the nearest, as `scaledPair` has it.
[[gnu::always_inline]] inline __m128i scaledLanes(__m128i channels, __m128i factors) {
    const __m128i product = _mm_add_epi16(_mm_mullo_epi16(channels, factors), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), 8);
}

/// Four pixels, the first two scaled by the lanes of `low` and the others by those of `high`.
[[gnu::always_inline]] inline __m128i scaledFour(__m128i pixels, __m128i low, __m128i high) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(scaledLanes(_mm_unpacklo_epi8(pixels, zero), low),
                            scaledLanes(_mm_unpackhi_epi8(pixels, zero), high));
}

/// Four pixels over four, as `over` lays one: opaque ones replace what is below, clear ones leave it, and the rest
/// dim it by what they let through.
[[gnu::always_inline]] inline __m128i overFour(__m128i laid, __m128i below) {
    const __m128i through = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(laid, 24));
    const __m128i doubled = _mm_or_si128(through, _mm_slli_epi32(through, 16));
    return _mm_adds_epu8(laid,
                         scaledFour(below, _mm_unpacklo_epi32(doubled, doubled), _mm_unpackhi_epi32(doubled, doubled)));
}

/// What `lay` makes of each pixel, once four pixels are filtered into `laid`.
[[gnu::always_inline]] inline void layFourOver(Pixel* out, __m128i laid, std::uint8_t strength) {
    if (strength < 255) {
        const __m128i factor = _mm_set1_epi16(strength);
        laid = scaledFour(laid, factor, factor);
    }
    // Most runs of four are clear, or opaque throughout, which needs no blending.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(laid, _mm_setzero_si128())) == 0xffff)
        return;
    auto* const four = reinterpret_cast<__m128i*>(out);
    constexpr int alphas = 0x8888;
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(laid, _mm_set1_epi32(-1))) & alphas) == alphas)
        _mm_storeu_si128(four, laid);
    else
        _mm_storeu_si128(four, overFour(laid, _mm_loadu_si128(four)));
}

/// Of a row of a picture that is only moved, and by a whole pixel along one axis, where each pixel is weighed as the
/// row's first and read from the same row of the picture or the same pair of rows: the weight of the other pixel, and
/// how far it lies from the first, down the picture or across it.
struct OneAxisMove {
    int share;
    std::ptrdiff_t next;
};

inline std::optional<OneAxisMove> oneAxisMoveOf(const Walk& walk) {
    const int across = weightOf(walk.across);
    const int down = weightOf(walk.down);
    if (walk.stepAcross != 1 << fractionBits || walk.stepDown != 0 || (across != 0 && down != 0))
        return std::nullopt;
    return OneAxisMove{across + down, across == 0 ? walk.width : 1};
}

} // namespace quobble::blending

#endif
