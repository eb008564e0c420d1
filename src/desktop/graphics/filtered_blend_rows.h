#pragma once

#include "desktop/graphics/filtered_blend.h"

#include <algorithm>
#include <array>
#include <utility>

// The filtered blend walks the rows of its box alike with every set of registers, and each set lays the pixels with
// arithmetic of its own, in a file of its own.
namespace quobble::blending {

inline constexpr std::int32_t half = 1 << 15;
/// The filter weighs its four pixels in steps of 1/128.
inline constexpr int weightBits = 7;
inline constexpr int fractionBits = 16;
inline constexpr std::uint32_t twoChannels = 0x00ff00ff;

/// Where the centre of the first pixel of the box's row `y` lands on one axis, rounded as the library rounds it.
inline std::int32_t rowStart(std::int32_t alongX, std::int32_t alongY, std::int32_t offset, int y) {
    const std::int64_t whole = std::int64_t{alongY} * y + offset;
    const std::int64_t halves = (std::int64_t{alongX} + alongY) * half;
    return static_cast<std::int32_t>(whole + ((halves + half) >> fractionBits));
}

using Interpolation = Pixel (*)(const Pixel* upper, const Pixel* lower, int across, int down);

[[gnu::always_inline]] inline int weightOf(std::int32_t position) {
    return (position >> (fractionBits - weightBits)) & ((1 << weightBits) - 1);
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

using LayFours = Pixel* (*)(Pixel* out, const Pixel* end, Walk& walk, std::uint8_t strength);

/// Two channels at once, each times `factor` / 255, rounded to the nearest.
inline std::uint32_t scaledPair(std::uint32_t channels, std::uint32_t factor) {
    const std::uint32_t product = channels * factor + 0x00800080U;
    return ((product + (product >> 8 & twoChannels)) >> 8) & twoChannels;
}

inline Pixel scaled(Pixel pixel, std::uint32_t factor) {
    return scaledPair(pixel & twoChannels, factor) | scaledPair(pixel >> 8 & twoChannels, factor) << 8;
}

/// Two channels at once, each stopping at 255.
inline std::uint32_t saturatedSum(std::uint32_t a, std::uint32_t b) {
    std::uint32_t sum = a + b;
    sum |= 0x01000100U - (sum >> 8 & 0x00010001U);
    return sum & twoChannels;
}

inline Pixel over(Pixel source, Pixel below) {
    const Pixel under = scaled(below, 255 - (source >> 24));
    return saturatedSum(source & twoChannels, under & twoChannels) |
           saturatedSum(source >> 8 & twoChannels, under >> 8 & twoChannels) << 8;
}

inline std::int64_t floorDivision(std::int64_t dividend, std::int64_t divisor) {
    const std::int64_t quotient = dividend / divisor;
    return quotient * divisor > dividend ? quotient - 1 : quotient;
}

/// The steps `k` in [0, count) at which `start + k * step` lies in [low, high).
inline RowSpan stepsWithin(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, int count) {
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
        inside_ = overlapOf(stepsWithin(across, blend.toSource.xx, 0, (width_ - 1) * fullSteps, count),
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
        const RowSpan inside = overlapOf(pixels, inside_);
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
        const RowSpan covered =
            overlapOf(all, {hidden[box.top + y].from - box.left, hidden[box.top + y].to - box.left});
        if (covered.from == covered.to) {
            row.lay(all);
            continue;
        }
        row.lay({0, covered.from});
        row.lay({covered.to, all.to});
    }
}

/// One pixel at a time, with no vector registers.
void blendPortably(const FilteredBlend& blend, const PixelRows& target);
#if defined(__SSE2__)
/// Four pixels at a time where it can, and eight where `wide` is asked for and it can.
void blendInVectors(const FilteredBlend& blend, const PixelRows& target, bool wide);
#endif

} // namespace quobble::blending
