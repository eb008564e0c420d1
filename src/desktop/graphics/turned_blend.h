#pragma once

#include "desktop/graphics/bitmap.h"

#include <cstdint>

namespace quobble {

/// An affine map in 16.16 fixed point, as pixman has it: x' = xx x + xy y + x0, and y' likewise.
struct FixedAffine {
    std::int32_t xx, xy, x0;
    std::int32_t yx, yy, y0;
};

/// Lays `source` over the box of `target` with a bilinear filter, pixel for pixel as pixman's general path does it for
/// a picture that is turned, which is several times slower: this one skips the clear parts, and copies the opaque
/// ones. `toSource` carries a pixel of the box, counted from its top-left corner, to the source's; `strength` scales
/// the source, 255 being full.
void blendTurned(const Bitmap& source, const FixedAffine& toSource, PixelBox box, std::uint8_t strength,
                 const PixelRows& target);

} // namespace quobble
