#include "desktop/graphics/filtered_blend_avx2.h"

#include "desktop/graphics/filtered_blend_sse2.h"

#if defined(QUOBBLE_WIDE_REGISTERS)

namespace quobble::blending {
namespace {

/// Four pixels, one channel in each 16-bit lane.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i wideFour(const Pixel* from) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
}

/// What `layFourOver` makes of eight pixels: at once where all are clear or all opaque at full strength, as most are.
[[gnu::target("avx2"), gnu::always_inline]] inline void layEightOver(Pixel* out, __m256i laid, std::uint8_t strength) {
    if (strength == 255) {
        if (_mm256_testz_si256(laid, laid) != 0)
            return;
        const __m256i alphas = _mm256_set1_epi32(static_cast<std::int32_t>(0xff000000U));
        if (_mm256_testc_si256(laid, alphas) != 0) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), laid);
            return;
        }
    }
    layFourOver(out, _mm256_castsi256_si128(laid), strength);
    layFourOver(out + 4, _mm256_extracti128_si256(laid, 1), strength);
}

/// Each of eight pixels' weights, from its place along an axis: the first's, and the steps from it to the others.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i eightWeights(std::int32_t start, __m256i steps) {
    const __m256i places = _mm256_add_epi32(_mm256_set1_epi32(start), steps);
    return _mm256_and_si256(_mm256_srli_epi32(places, fractionBits - weightBits),
                            _mm256_set1_epi32((1 << weightBits) - 1));
}

/// For each pixel of a row's eight, unpacked `high` or not as `layEightsAlongRowsInWideRegisters` has it, its sum
/// across of each channel: its own byte and that of the pixel to its right side by side, weighed by the bytes in its
/// lane of `weights`, in 16 bits.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i summedAcross(const Pixel* row, bool high, __m256i weights) {
    const __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row));
    const __m256i right = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 1));
    return _mm256_maddubs_epi16(high ? _mm256_unpackhi_epi8(left, right) : _mm256_unpacklo_epi8(left, right), weights);
}

/// The sums across of the row above and of the row below, each beside the other, weighed down by the 16-bit pairs of
/// `weights` in 32 bits, and divided: for the pixel in the low or the high half of each of the two lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i summedDown(__m256i above, __m256i below, bool high,
                                                                      __m256i weights) {
    const __m256i pairs = high ? _mm256_unpackhi_epi16(above, below) : _mm256_unpacklo_epi16(above, below);
    return _mm256_srli_epi32(_mm256_madd_epi16(pairs, weights), 2 * weightBits);
}

} // namespace

/// As `layFoursMoved`, eight pixels at a time with the wide registers, where the weight is not nought: each pixel's
/// byte and that of the one beside it in the picture's row, or below it, are weighed side by side, and a weight of 128
/// would not fit a byte.
[[gnu::target("avx2")]] Pixel* layEightsMovedInWideRegisters(Pixel* out, const Pixel* end, Walk& walk,
                                                             std::uint8_t strength) {
    const std::optional<OneAxisMove> move = oneAxisMoveOf(walk);
    if (!move || move->share == 0)
        return out;
    const __m256i weights =
        _mm256_set1_epi16(static_cast<std::int16_t>(((1 << weightBits) - move->share) | move->share << 8));
    const std::ptrdiff_t next = move->next;
    const Pixel* from = walk.upper();
    Pixel* const start = out;
    for (; end - out >= 8; out += 8, from += 8) {
        const __m256i one = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        const __m256i other = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + next));
        const __m256i low =
            _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(one, other), weights), weightBits);
        const __m256i high =
            _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(one, other), weights), weightBits);
        layEightOver(out, _mm256_packus_epi16(low, high), strength);
    }
    walk.across += static_cast<std::int32_t>((out - start) << fractionBits);
    return out;
}

/// Lays eight pixels at a time from `out`, with the wide registers, for as long as eight are left before `end` that
/// read one pair of rows, from eight columns side by side, each with a weight across that is not nought: a weight of
/// 128 would not fit the byte that the sums across take it from. The sums down are taken in 32 bits, so the result is
/// exact. Moves the walk on past what it laid.
[[gnu::target("avx2")]] Pixel* layEightsAlongRowsInWideRegisters(Pixel* out, const Pixel* end, Walk& walk,
                                                                 std::uint8_t strength) {
    const std::ptrdiff_t width = walk.width;
    const std::int32_t stepAcross = walk.stepAcross;
    const std::int32_t stepDown = walk.stepDown;
    std::int32_t across = walk.across;
    std::int32_t down = walk.down;
    const __m256i eight = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i acrossSteps = _mm256_mullo_epi32(eight, _mm256_set1_epi32(stepAcross));
    const __m256i downSteps = _mm256_mullo_epi32(eight, _mm256_set1_epi32(stepDown));
    const __m256i whole = _mm256_set1_epi32(1 << weightBits);
    for (; end - out >= 8; out += 8, across += 8 * stepAcross, down += 8 * stepDown) {
        if (((across + 7 * stepAcross) >> fractionBits) - (across >> fractionBits) != 7 ||
            (down + 7 * stepDown) >> fractionBits != down >> fractionBits)
            break;
        const __m256i takeAcross = eightWeights(across, acrossSteps);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(takeAcross, _mm256_setzero_si256())) != 0)
            break;
        const __m256i takeDown = eightWeights(down, downSteps);
        // In each pixel's lane: the bytes of its weights across, left and right, twice; and its 16-bit weights down.
        const __m256i acrossPair =
            _mm256_or_si256(_mm256_sub_epi32(whole, takeAcross), _mm256_slli_epi32(takeAcross, 8));
        const __m256i acrossPairs = _mm256_or_si256(acrossPair, _mm256_slli_epi32(acrossPair, 16));
        const __m256i downPairs = _mm256_or_si256(_mm256_sub_epi32(whole, takeDown), _mm256_slli_epi32(takeDown, 16));
        // Once unpacked, pixels 0, 1, 4 and 5 lie in the low halves of the two lanes, and 2, 3, 6 and 7 in the high.
        const __m256i acrossLow = _mm256_unpacklo_epi32(acrossPairs, acrossPairs);
        const __m256i acrossHigh = _mm256_unpackhi_epi32(acrossPairs, acrossPairs);
        const Pixel* upper = walk.source + (down >> fractionBits) * width + (across >> fractionBits);
        const __m256i aboveLow = summedAcross(upper, false, acrossLow);
        const __m256i aboveHigh = summedAcross(upper, true, acrossHigh);
        const __m256i belowLow = summedAcross(upper + width, false, acrossLow);
        const __m256i belowHigh = summedAcross(upper + width, true, acrossHigh);
        const __m256i first = summedDown(aboveLow, belowLow, false, _mm256_shuffle_epi32(downPairs, 0x00));
        const __m256i second = summedDown(aboveLow, belowLow, true, _mm256_shuffle_epi32(downPairs, 0x55));
        const __m256i third = summedDown(aboveHigh, belowHigh, false, _mm256_shuffle_epi32(downPairs, 0xaa));
        const __m256i fourth = summedDown(aboveHigh, belowHigh, true, _mm256_shuffle_epi32(downPairs, 0xff));
        const __m256i laid = _mm256_packus_epi16(_mm256_packs_epi32(first, second), _mm256_packs_epi32(third, fourth));
        layEightOver(out, laid, strength);
    }
    walk.across = across;
    walk.down = down;
    return out;
}

/// Lays four pixels at a time from `out`, with the wide registers, for as long as four are left before `end` that read
/// one pair of rows, from four columns side by side, with one weight across: where the last is three whole columns
/// from the first, with its weight, each is one from the one before. Then the sums are taken across first, in 16 bits,
/// and down next: the sum across, at most 255 times 128, is split at its 7th bit and each part weighed down on its own,
/// which leaves the same whole 128ths. Moves the walk on past what it laid.
[[gnu::target("avx2")]] Pixel* layFoursAlongRowsInWideRegisters(Pixel* out, const Pixel* end, Walk& walk,
                                                                std::uint8_t strength) {
    const std::ptrdiff_t width = walk.width;
    const std::int32_t stepAcross = walk.stepAcross;
    const std::int32_t stepDown = walk.stepDown;
    std::int32_t across = walk.across;
    std::int32_t down = walk.down;
    const __m256i whole = _mm256_set1_epi16(1 << weightBits);
    const __m256i lowBits = _mm256_set1_epi16((1 << weightBits) - 1);
    const __m128i downSteps = _mm_setr_epi32(0, stepDown, 2 * stepDown, 3 * stepDown);
    const __m128i weightMask = _mm_set1_epi32((1 << weightBits) - 1);
    constexpr int weightShift = fractionBits - weightBits;
    for (; end - out >= 4; out += 4, across += 4 * stepAcross, down += 4 * stepDown) {
        if (((across + 3 * stepAcross) >> weightShift) - (across >> weightShift) != 3 << weightBits ||
            (down + 3 * stepDown) >> fractionBits != down >> fractionBits)
            break;
        const Pixel* upper = walk.source + (down >> fractionBits) * width + (across >> fractionBits);
        const __m256i takeAcross = _mm256_set1_epi16(static_cast<std::int16_t>(weightOf(across)));
        const __m256i keepAcross = _mm256_sub_epi16(whole, takeAcross);
        const __m256i above = _mm256_add_epi16(_mm256_mullo_epi16(wideFour(upper), keepAcross),
                                               _mm256_mullo_epi16(wideFour(upper + 1), takeAcross));
        const __m256i below = _mm256_add_epi16(_mm256_mullo_epi16(wideFour(upper + width), keepAcross),
                                               _mm256_mullo_epi16(wideFour(upper + width + 1), takeAcross));
        // Each pixel's weight down, in the lanes of its four channels.
        const __m128i downShares =
            _mm_and_si128(_mm_srli_epi32(_mm_add_epi32(_mm_set1_epi32(down), downSteps), weightShift), weightMask);
        const __m256i spread = _mm256_cvtepu32_epi64(_mm_or_si128(downShares, _mm_slli_epi32(downShares, 16)));
        const __m256i takeDown = _mm256_or_si256(spread, _mm256_slli_epi64(spread, 32));
        const __m256i keepDown = _mm256_sub_epi16(whole, takeDown);
        const __m256i wholes = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(above, weightBits), keepDown),
                                                _mm256_mullo_epi16(_mm256_srli_epi16(below, weightBits), takeDown));
        const __m256i parts = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(above, lowBits), keepDown),
                                               _mm256_mullo_epi16(_mm256_and_si256(below, lowBits), takeDown));
        const __m256i sums =
            _mm256_srli_epi16(_mm256_add_epi16(wholes, _mm256_srli_epi16(parts, weightBits)), weightBits);
        layFourOver(out, _mm_packus_epi16(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1)), strength);
    }
    walk.across = across;
    walk.down = down;
    return out;
}

} // namespace quobble::blending

#endif
