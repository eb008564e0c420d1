#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>

namespace quobble {

/// A size in the pixels of a screen or a file, not those of the frame.
struct PixelSize {
    int width = 0;
    int height = 0;

    constexpr std::size_t area() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
    constexpr auto operator<=>(const PixelSize&) const = default;
};

/// Whole pixels of a screen, from its top left corner.
struct PixelBox {
    int left = 0;
    int top = 0;
    PixelSize size;

    constexpr bool operator==(const PixelBox&) const = default;
};

/// Of one row of a target, from `from` up to `to`. Empty when `to` is not beyond `from`.
struct RowSpan {
    int from = 0;
    int to = 0;

    constexpr bool operator==(const RowSpan&) const = default;
};

/// The pixels that lie in both: none where they don't meet.
constexpr PixelBox overlapOf(PixelBox a, PixelBox b) {
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.size.width, b.left + b.size.width);
    const int bottom = std::min(a.top + a.size.height, b.top + b.size.height);
    return {left, top, {std::max(0, right - left), std::max(0, bottom - top)}};
}

/// The pixels that lie in both, which begin where the later begins even where they don't meet.
constexpr RowSpan overlapOf(RowSpan a, RowSpan b) {
    return {std::max(a.from, b.from), std::max(std::max(a.from, b.from), std::min(a.to, b.to))};
}

/// The smallest box that holds both, where an empty one adds nothing.
constexpr PixelBox united(PixelBox a, PixelBox b) {
    if (b.size.area() == 0)
        return a;
    if (a.size.area() == 0)
        return b;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left,
            top,
            {std::max(a.left + a.size.width, b.left + b.size.width) - left,
             std::max(a.top + a.size.height, b.top + b.size.height) - top}};
}

constexpr bool isEmpty(RowSpan span) {
    return span.to <= span.from;
}

/// One span that lies within both, where they overlap or meet, or else the longer of the two.
constexpr RowSpan joined(RowSpan a, RowSpan b) {
    if (isEmpty(a) || isEmpty(b))
        return isEmpty(a) ? b : a;
    if (a.from <= b.to && b.from <= a.to)
        return {std::min(a.from, b.from), std::max(a.to, b.to)};
    return a.to - a.from >= b.to - b.from ? a : b;
}

} // namespace quobble
