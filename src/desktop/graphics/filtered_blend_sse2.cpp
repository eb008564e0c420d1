#include "desktop/graphics/filtered_blend_sse2.h"

#include "desktop/graphics/filtered_blend_avx2.h"

#if defined(__SSE2__)

namespace quobble::blending {
namespace {

/// Every weight that the filter can give, in the lanes that it needs them in, so that a pixel's weights are loaded
/// rather than spread across the lanes one by one.
struct alignas(16) Weights {
    /// For the pixel above, and then the one below, in each of the 8 channels of a column of two pixels.
    std::array<std::int16_t, 8> upper;
    std::array<std::int16_t, 8> lower;
    /// For the left pixel and the right one, in turn, for each of 4 channels.
    std::array<std::int16_t, 8> sideways;
};

constexpr std::array<Weights, 128> allWeights = [] {
    std::array<Weights, 128> weights{};
    for (std::size_t weight = 0; weight < weights.size(); ++weight) {
        const auto share = static_cast<std::int16_t>(weight);
        const auto rest = static_cast<std::int16_t>(128 - share);
        weights[weight].upper.fill(rest);
        weights[weight].lower.fill(share);
        weights[weight].sideways = {rest, share, rest, share, rest, share, rest, share};
    }
    return weights;
}();

[[gnu::always_inline]] inline __m128i lanes(const std::array<std::int16_t, 8>& weights) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(weights.data()));
}

/// The same sums, first down each column, which stays within 16 bits, then across: one 32-bit lane for each channel.
/// The weights are those of the row above and of the row below, in all 8 lanes, and those of the left and the right
/// column in turn.
__m128i filteredInVectors(const Pixel* upper, const Pixel* lower, __m128i above, __m128i below, __m128i sideways) {
    const __m128i zero = _mm_setzero_si128();
    const auto pair = [&](const Pixel* two) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(two)), zero);
    };
    const __m128i columns = _mm_add_epi16(_mm_mullo_epi16(pair(upper), above), _mm_mullo_epi16(pair(lower), below));
    const __m128i sideBySide = _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
    return _mm_srli_epi32(_mm_madd_epi16(sideBySide, sideways), 2 * weightBits);
}

Pixel interpolateInVectors(const Pixel* upper, const Pixel* lower, int across, int down) {
    const __m128i zero = _mm_setzero_si128();
    const Weights& vertical = allWeights[static_cast<std::size_t>(down)];
    const __m128i sums = filteredInVectors(upper, lower, lanes(vertical.upper), lanes(vertical.lower),
                                           lanes(allWeights[static_cast<std::size_t>(across)].sideways));
    const __m128i packed = _mm_packs_epi32(sums, zero);
    return static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, zero)));
}

/// The filter's weights for four pixels, in 16-bit halves of each one's lane: the share of the upper row twice, of the
/// lower row twice, and of the left column beside that of the right.
struct FourShares {
    __m128i upper;
    __m128i lower;
    __m128i sideways;
};

/// As `filteredInVectors`, for the pixel in `lane` of the four whose weights are given.
template <int lane>
__m128i filteredInLane(const Pixel* upper, std::ptrdiff_t width, const FourShares& shares) {
    constexpr int everyLane = lane * 0x55;
    return filteredInVectors(upper, upper + width, _mm_shuffle_epi32(shares.upper, everyLane),
                             _mm_shuffle_epi32(shares.lower, everyLane), _mm_shuffle_epi32(shares.sideways, everyLane));
}

/// Four pixels from `first` and `second` in turn weighed by `keep` and `take`, in 128ths: the filter's sum where one
/// of its two weights is whole, as it is for a picture that is only moved, along one of the axes.
__m128i weighedFour(const Pixel* first, const Pixel* second, __m128i keep, __m128i take) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
    const __m128i other = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second));
    const auto half = [&](__m128i oneHalf, __m128i otherHalf) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(oneHalf, keep), _mm_mullo_epi16(otherHalf, take)),
                              weightBits);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(one, zero), _mm_unpacklo_epi8(other, zero)),
                            half(_mm_unpackhi_epi8(one, zero), _mm_unpackhi_epi8(other, zero)));
}

/// For a picture that is moved along one axis, as `oneAxisMoveOf` finds it. Gives `out` where the move is not so.
Pixel* layFoursMoved(Pixel* out, const Pixel* end, Walk& walk, std::uint8_t strength) {
    const std::optional<OneAxisMove> move = oneAxisMoveOf(walk);
    if (!move)
        return out;
    const __m128i keep = _mm_set1_epi16(static_cast<std::int16_t>((1 << weightBits) - move->share));
    const __m128i take = _mm_set1_epi16(static_cast<std::int16_t>(move->share));
    const Pixel* from = walk.upper();
    Pixel* const start = out;
    for (; end - out >= 4; out += 4, from += 4)
        layFourOver(out, weighedFour(from, from + move->next, keep, take), strength);
    walk.across += static_cast<std::int32_t>((out - start) << fractionBits);
    return out;
}

/// One run of four of the inside's pixels, each filtered in its own lane, and laid.
void layFourInLanes(Pixel* out, const Walk& walk, std::uint8_t strength) {
    const auto fourSteps = [](std::int32_t start, std::int32_t step) {
        return _mm_setr_epi32(start, start + step, start + 2 * step, start + 3 * step);
    };
    const __m128i across = fourSteps(walk.across, walk.stepAcross);
    const __m128i down = fourSteps(walk.down, walk.stepDown);
    // A pixel's row and column lie side by side in the halves of its lane, and its place is the row times the width
    // and the column.
    const __m128i rowsAndColumns =
        _mm_set1_epi32(static_cast<std::int32_t>((1U << 16) | static_cast<std::uint32_t>(walk.width)));
    alignas(16) std::array<std::int32_t, 4> offsets{};
    _mm_store_si128(
        reinterpret_cast<__m128i*>(offsets.data()),
        _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(down, fractionBits),
                                    _mm_and_si128(across, _mm_set1_epi32(static_cast<std::int32_t>(0xffff0000U)))),
                       rowsAndColumns));
    const __m128i weightMask = _mm_set1_epi32((1 << weightBits) - 1);
    const __m128i downShare = _mm_and_si128(_mm_srli_epi32(down, fractionBits - weightBits), weightMask);
    const __m128i acrossShare = _mm_and_si128(_mm_srli_epi32(across, fractionBits - weightBits), weightMask);
    const __m128i lowerShares = _mm_or_si128(downShare, _mm_slli_epi32(downShare, 16));
    const FourShares shares{
        _mm_sub_epi16(_mm_set1_epi16(1 << weightBits), lowerShares), lowerShares,
        _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(1 << weightBits), acrossShare), _mm_slli_epi32(acrossShare, 16))};
    const std::ptrdiff_t width = walk.width;
    const __m128i first = filteredInLane<0>(walk.source + offsets[0], width, shares);
    const __m128i second = filteredInLane<1>(walk.source + offsets[1], width, shares);
    const __m128i third = filteredInLane<2>(walk.source + offsets[2], width, shares);
    const __m128i fourth = filteredInLane<3>(walk.source + offsets[3], width, shares);
    layFourOver(out, _mm_packus_epi16(_mm_packs_epi32(first, second), _mm_packs_epi32(third, fourth)), strength);
}

/// Lays four pixels at a time from `out` for as long as four are left before `end`, and gives where it stopped.
template <bool wide>
Pixel* layFoursInVectors(Pixel* out, const Pixel* end, Walk& walk, std::uint8_t strength) {
#if defined(QUOBBLE_WIDE_REGISTERS)
    if constexpr (wide)
        out = layEightsMovedInWideRegisters(out, end, walk, strength);
#endif
    out = layFoursMoved(out, end, walk, strength);
    while (end - out >= 4) {
#if defined(QUOBBLE_WIDE_REGISTERS)
        if constexpr (wide) {
            out = layEightsAlongRowsInWideRegisters(out, end, walk, strength);
            if (end - out < 4)
                break;
            // Where eight cannot go together, four may, and eight again after them.
            Pixel* const next = layFoursAlongRowsInWideRegisters(out, out + 4, walk, strength);
            if (next != out) {
                out = next;
                continue;
            }
        }
#endif
        layFourInLanes(out, walk, strength);
        out += 4;
        walk.across += 4 * walk.stepAcross;
        walk.down += 4 * walk.stepDown;
    }
    return out;
}

} // namespace

void blendInVectors(const FilteredBlend& blend, const PixelRows& target, bool wide) {
    // Four at a time, a pixel's row and column are counted in 16 bits.
    const bool small = std::max(blend.source.size.width, blend.source.size.height) <= INT16_MAX;
    if (wide && small)
        blendWith<interpolateInVectors, layFoursInVectors<true>>(blend, target);
    else if (small)
        blendWith<interpolateInVectors, layFoursInVectors<false>>(blend, target);
    else
        blendWith<interpolateInVectors>(blend, target);
}

} // namespace quobble::blending

#endif
