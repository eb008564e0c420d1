#include "desktop/graphics/filtered_blend.h"

#include <algorithm>
#include <array>
#include <optional>

#if defined(__SSE2__)
#include <immintrin.h>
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

using Interpolation = Pixel (*)(const Pixel* upper, const Pixel* lower, int across, int down);
struct Walk;
using LayFours = Pixel* (*)(Pixel* out, const Pixel* end, Walk& walk, std::uint8_t strength);

[[gnu::always_inline]] inline int weightOf(std::int32_t position) {
    return (position >> (fractionBits - weightBits)) & ((1 << weightBits) - 1);
}

/// Each channel is the weighed sum of four, in 128ths across and down, rounded down.
Pixel interpolatePortably(const Pixel* upper, const Pixel* lower, int across, int down) {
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

#if defined(__SSE2__)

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

/// Where the filter reads, along a row of the inside of the picture.
struct Walk {
    const Pixel* source;
    std::ptrdiff_t width;
    std::int32_t across;
    std::int32_t down;
    std::int32_t stepAcross;
    std::int32_t stepDown;

    const Pixel* upper() const { return source + (down >> fractionBits) * width + (across >> fractionBits); }
};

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

/// Of a row of a picture that is only moved, and by a whole pixel along one axis, where each pixel is weighed as the
/// row's first and read from the same row of the picture or the same pair of rows: the weight of the other pixel, and
/// how far it lies from the first, down the picture or across it.
struct OneAxisMove {
    int share;
    std::ptrdiff_t next;
};

std::optional<OneAxisMove> oneAxisMoveOf(const Walk& walk) {
    const int across = weightOf(walk.across);
    const int down = weightOf(walk.down);
    if (walk.stepAcross != 1 << fractionBits || walk.stepDown != 0 || (across != 0 && down != 0))
        return std::nullopt;
    return OneAxisMove{across + down, across == 0 ? walk.width : 1};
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

#if defined(__x86_64__) && defined(__GNUC__)
#define QUOBBLE_WIDE_REGISTERS 1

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
#endif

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

std::int64_t floorDivision(std::int64_t dividend, std::int64_t divisor) {
    const std::int64_t quotient = dividend / divisor;
    return quotient * divisor > dividend ? quotient - 1 : quotient;
}

/// The steps `k` in [0, count) at which `start + k * step` lies in [low, high).
RowSpan stepsWithin(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, int count) {
    std::int64_t from = 0;
    std::int64_t to = count;
    if (step > 0) {
        from = -floorDivision(start - low, step);
        to = -floorDivision(start - high, step);
    } else if (step < 0) {
        from = floorDivision(start - high, -step) + 1;
        to = floorDivision(start - low, -step) + 1;
    } else if (start < low || start >= high) {
        to = 0;
    }
    const auto clamped = [count](std::int64_t steps) {
        return static_cast<int>(std::clamp<std::int64_t>(steps, 0, count));
    };
    return {clamped(from), std::max(clamped(from), clamped(to))};
}

RowSpan overlap(RowSpan a, RowSpan b) {
    return {std::max(a.from, b.from), std::max(std::max(a.from, b.from), std::min(a.to, b.to))};
}

/// One row of the box, walked with the filter's four pixels, which begin half a pixel up and to the left of the
/// centre of each. Where it can lay four pixels at once, `layFours` does it.
template <Interpolation interpolate, LayFours layFours = nullptr>
class RowBlend {
public:
    RowBlend(const FilteredBlend& blend, Pixel* out, std::int32_t across, std::int32_t down)
        : blend_(blend), out_(out), across_(across), down_(down), width_(blend.source.size.width),
          height_(blend.source.size.height), pixels_(blend.source.row(0)) {
        // Where all four lie in the picture, none needs to be looked for at its edges.
        const int count = blend.box.size.width;
        const std::int64_t fullSteps = std::int64_t{1} << fractionBits;
        inside_ = overlap(stepsWithin(across, blend.toSource.xx, 0, (width_ - 1) * fullSteps, count),
                          stepsWithin(down, blend.toSource.yx, 0, (height_ - 1) * fullSteps, count));
    }

    /// The pixels of the row from `from` up to `to`, counted from the box's left.
    void lay(RowSpan pixels) {
        if (!blend_.filled) {
            layEach(pixels);
            return;
        }
        // A stretch at a time, those whose filter reads only clear pixels are passed over. Looking costs as much as
        // laying a few dozen pixels, and most stretches are laid, so they are long.
        constexpr int stretch = 128;
        RowSpan laying{pixels.from, pixels.from};
        for (int from = pixels.from; from < pixels.to; from += stretch) {
            const int to = std::min(from + stretch, pixels.to);
            if (!mayReadARun(from, to - 1))
                continue;
            if (laying.to != from) {
                layEach(laying);
                laying = {from, from};
            }
            laying.to = to;
        }
        layEach(laying);
    }

private:
    /// Whether the filter of a pixel from `first` to `last` might read a pixel of one of the picture's runs. Where it
    /// would read too many rows to look at, it might.
    bool mayReadARun(int first, int last) const {
        constexpr int mostRows = 8;
        const auto [acrossFirst, downFirst] = at(first);
        const auto [acrossLast, downLast] = at(last);
        // Along a row of the box both move evenly, so the pixels at its ends read the outermost.
        const int left = std::min(acrossFirst, acrossLast) >> fractionBits;
        const int right = (std::max(acrossFirst, acrossLast) >> fractionBits) + 1;
        const int top = std::max(0, std::min(downFirst, downLast) >> fractionBits);
        const int bottom = std::min(height_ - 1, (std::max(downFirst, downLast) >> fractionBits) + 1);
        if (bottom - top >= mostRows)
            return true;
        for (int row = top; row <= bottom; ++row) {
            const std::span<const RowSpan> runs = blend_.filled->of(row);
            const auto reaching = std::ranges::partition_point(runs, [left](RowSpan run) { return run.to <= left; });
            if (reaching != runs.end() && reaching->from <= right)
                return true;
        }
        return false;
    }

    void layEach(RowSpan pixels) {
        if (pixels.from >= pixels.to)
            return;
        const RowSpan inside = overlap(pixels, inside_);
        if (inside.from == inside.to) {
            layAtEdges({pixels.from, pixels.to});
            return;
        }
        layAtEdges({pixels.from, inside.from});
        layInside(inside);
        layAtEdges({inside.to, pixels.to});
    }

    std::pair<std::int32_t, std::int32_t> at(int x) const {
        return {static_cast<std::int32_t>(across_ + std::int64_t{x} * blend_.toSource.xx),
                static_cast<std::int32_t>(down_ + std::int64_t{x} * blend_.toSource.yx)};
    }

    // A pixel of the filter that falls outside the picture is clear.
    void layAtEdges(RowSpan pixels) {
        for (int x = pixels.from; x < pixels.to; ++x) {
            const auto [across, down] = at(x);
            const int column = across >> fractionBits;
            const int row = down >> fractionBits;
            if (static_cast<unsigned>(column + 1) > static_cast<unsigned>(width_) ||
                static_cast<unsigned>(row + 1) > static_cast<unsigned>(height_))
                continue;
            const auto pixel = [&](int x, int y) {
                return x >= 0 && x < width_ && y >= 0 && y < height_ ? pixels_[std::ptrdiff_t{y} * width_ + x] : 0;
            };
            const std::array<Pixel, 4> edge{pixel(column, row), pixel(column + 1, row), pixel(column, row + 1),
                                            pixel(column + 1, row + 1)};
            layFrom(x, edge.data(), edge.data() + 2);
        }
    }

    /// Where all four lie in the picture. Kept in locals, which the writes to the target cannot change, the loop
    /// runs in registers.
    void layInside(RowSpan pixels) const {
        auto [across, down] = at(pixels.from);
        const std::int32_t stepAcross = blend_.toSource.xx;
        const std::int32_t stepDown = blend_.toSource.yx;
        const Pixel* const source = pixels_;
        const std::ptrdiff_t width = width_;
        const std::uint8_t strength = blend_.strength;
        Pixel* const end = out_ + pixels.to;
        Pixel* out = out_ + pixels.from;
        if constexpr (layFours != nullptr) {
            Walk walk{source, width, across, down, stepAcross, stepDown};
            out = layFours(out, end, walk, strength);
            across = walk.across;
            down = walk.down;
        }
        for (; out != end; ++out, across += stepAcross, down += stepDown) {
            const Pixel* upper = source + (down >> fractionBits) * width + (across >> fractionBits);
            lay(*out, upper, upper + width, across, down, strength);
        }
    }

    void layFrom(int x, const Pixel* upper, const Pixel* lower) {
        const auto [across, down] = at(x);
        lay(out_[x], upper, lower, across, down, blend_.strength);
    }

    static void lay(Pixel& out, const Pixel* upper, const Pixel* lower, std::int32_t across, std::int32_t down,
                    std::uint8_t strength) {
        if ((upper[0] | upper[1] | lower[0] | lower[1]) == 0)
            return;
        Pixel laid = interpolate(upper, lower, weightOf(across), weightOf(down));
        if (strength < 255)
            laid = scaled(laid, strength);
        if (laid >= 0xff000000U)
            out = laid;
        else if (laid != 0)
            out = over(laid, out);
    }

    const FilteredBlend& blend_;
    Pixel* out_;
    std::int32_t across_;
    std::int32_t down_;
    int width_;
    int height_;
    const Pixel* pixels_;
    RowSpan inside_;
};

template <Interpolation interpolate, LayFours layFours = nullptr>
void blendWith(const FilteredBlend& blend, const PixelRows& target) {
    const auto& [source, toSource, box, strength, hidden, filled] = blend;
    for (int y = 0; y < box.size.height; ++y) {
        RowBlend<interpolate, layFours> row(blend, target.row(box.top + y) + box.left,
                                            rowStart(toSource.xx, toSource.xy, toSource.x0, y) - half,
                                            rowStart(toSource.yx, toSource.yy, toSource.y0, y) - half);
        const RowSpan all{0, box.size.width};
        if (hidden.empty()) {
            row.lay(all);
            continue;
        }
        const RowSpan covered = overlap(all, {hidden[box.top + y].from - box.left, hidden[box.top + y].to - box.left});
        if (covered.from == covered.to) {
            row.lay(all);
            continue;
        }
        row.lay({0, covered.from});
        row.lay({covered.to, all.to});
    }
}

/// The widest that this processor has.
Registers widestRegisters() {
#if defined(QUOBBLE_WIDE_REGISTERS)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        return Registers::Wide;
#endif
#if defined(__SSE2__)
    return Registers::Vector;
#else
    return Registers::None;
#endif
}

} // namespace

FilledRuns::FilledRuns(const Bitmap& bitmap) {
    // The blend could not pass over a narrower gap on its own, and joining it keeps the runs few.
    constexpr int shortestGap = 8;
    starts_.reserve(static_cast<std::size_t>(bitmap.size.height) + 1);
    for (int y = 0; y < bitmap.size.height; ++y) {
        starts_.push_back(runs_.size());
        const std::size_t first = runs_.size();
        const Pixel* row = bitmap.row(y);
        for (int x = 0; x < bitmap.size.width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < bitmap.size.width && row[x] != 0)
                ++x;
            if (runs_.size() > first && from - runs_.back().to < shortestGap)
                runs_.back().to = x;
            else
                runs_.push_back({from, x});
        }
    }
    starts_.push_back(runs_.size());
}

std::span<const RowSpan> FilledRuns::of(int y) const {
    const auto row = static_cast<std::size_t>(y);
    return std::span(runs_).subspan(starts_[row], starts_[row + 1] - starts_[row]);
}

void blendFiltered(const FilteredBlend& blend, const PixelRows& target, Registers registers) {
    registers = std::min(registers, widestRegisters());
#if defined(__SSE2__)
    // Four at a time, a pixel's row and column are counted in 16 bits.
    const bool small = std::max(blend.source.size.width, blend.source.size.height) <= INT16_MAX;
    if (registers == Registers::Wide && small)
        blendWith<interpolateInVectors, layFoursInVectors<true>>(blend, target);
    else if (registers != Registers::None && small)
        blendWith<interpolateInVectors, layFoursInVectors<false>>(blend, target);
    else if (registers != Registers::None)
        blendWith<interpolateInVectors>(blend, target);
    else
#endif
        blendWith<interpolatePortably>(blend, target);
}

} // namespace quobble
