#pragma once

#include "desktop/graphics/bitmap.h"

#include <cstdint>
#include <span>

namespace quobble {

/// An affine map in 16.16 fixed point, as pixman has it: x' = xx x + xy y + x0, and y' likewise.
struct FixedAffine {
    std::int32_t xx, xy, x0;
    std::int32_t yx, yy, y0;
};

/// Of one row of a target, from `from` up to `to`. Empty when `to` is not beyond `from`.
struct RowSpan {
    int from = 0;
    int to = 0;

    constexpr bool operator==(const RowSpan&) const = default;
};

/// What the turned blend is asked to do. `toSource` carries a pixel of the box, counted from its top-left corner, to
/// the source's; `strength` scales the source, 255 being full. `hidden`, when it is not empty, has a span for each row
/// of the target that something opaque will cover later, which is left as it is.
struct TurnedBlend {
    const Bitmap& source;
    FixedAffine toSource;
    PixelBox box;
    std::uint8_t strength = 255;
    std::span<const RowSpan> hidden;
};

/// Lays the source over the box of `target` with a bilinear filter, pixel for pixel as pixman's general path does it
/// for a picture that is turned, which is several times slower: this one skips the clear parts, and copies the opaque
/// ones. It works with the processor's vector registers where it has them.
void blendTurned(const TurnedBlend& blend, const PixelRows& target);
/// The same, with none, as on a processor that has no vector registers that it knows. The pixels are the same.
void blendTurnedPortably(const TurnedBlend& blend, const PixelRows& target);

} // namespace quobble
