#include "desktop/graphics/turned_blend.h"

#include <algorithm>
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

__m128i lanes(const std::array<std::int16_t, 8>& weights) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(weights.data()));
}

/// The same sums, first down each column, which stays within 16 bits, then across.
Pixel interpolateInVectors(const Pixel* upper, const Pixel* lower, int across, int down) {
    const __m128i zero = _mm_setzero_si128();
    const auto pair = [&](const Pixel* two) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(two)), zero);
    };
    const Weights& vertical = allWeights[static_cast<std::size_t>(down)];
    const __m128i columns = _mm_add_epi16(_mm_mullo_epi16(pair(upper), lanes(vertical.upper)),
                                          _mm_mullo_epi16(pair(lower), lanes(vertical.lower)));
    const __m128i sideBySide = _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
    const __m128i sums = _mm_srli_epi32(
        _mm_madd_epi16(sideBySide, lanes(allWeights[static_cast<std::size_t>(across)].sideways)), 2 * weightBits);
    const __m128i packed = _mm_packs_epi32(sums, zero);
    return static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, zero)));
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
/// centre of each.
template <Pixel (*interpolate)(const Pixel*, const Pixel*, int, int)>
class RowBlend {
public:
    RowBlend(const TurnedBlend& blend, Pixel* out, std::int32_t across, std::int32_t down)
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
        const RowSpan inside = overlap(pixels, inside_);
        if (inside.from == inside.to) {
            layAtEdges({pixels.from, pixels.to});
            return;
        }
        layAtEdges({pixels.from, inside.from});
        layInside(inside);
        layAtEdges({inside.to, pixels.to});
    }

private:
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
        for (Pixel* out = out_ + pixels.from; out != end; ++out, across += stepAcross, down += stepDown) {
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

    const TurnedBlend& blend_;
    Pixel* out_;
    std::int32_t across_;
    std::int32_t down_;
    int width_;
    int height_;
    const Pixel* pixels_;
    RowSpan inside_;
};

template <Pixel (*interpolate)(const Pixel*, const Pixel*, int, int)>
void blendWith(const TurnedBlend& blend, const PixelRows& target) {
    const auto& [source, toSource, box, strength, hidden] = blend;
    for (int y = 0; y < box.size.height; ++y) {
        RowBlend<interpolate> row(blend, target.row(box.top + y) + box.left,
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

} // namespace

void blendTurned(const TurnedBlend& blend, const PixelRows& target) {
#if defined(__SSE2__)
    blendWith<interpolateInVectors>(blend, target);
#else
    blendWith<interpolatePortably>(blend, target);
#endif
}

void blendTurnedPortably(const TurnedBlend& blend, const PixelRows& target) {
    blendWith<interpolatePortably>(blend, target);
}

} // namespace quobble
