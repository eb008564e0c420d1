#pragma once

#include "desktop/graphics/bitmap.h"
#include "desktop/graphics/pixel_box.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quobble {

/// An affine map in 16.16 fixed point, as pixman has it: x' = xx x + xy y + x0, and y' likewise.
struct FixedAffine {
    std::int32_t xx, xy, x0;
    std::int32_t yx, yy, y0;
};

/// Of the processor, from none to the widest that the blend knows. Each is left for those below it where the processor
/// lacks it.
enum class Registers { None, Vector, Wide };

/// The widest that this processor has.
Registers widestRegisters();

/// The stretches of each row of a picture that hold anything but clear pixels. A stretch takes in the clear pixels
/// between two that lie close, which cost less to lay than to pass over.
class FilledRuns {
public:
    explicit FilledRuns(const Bitmap& bitmap);

    /// Of row `y`, from left to right.
    std::span<const RowSpan> of(int y) const;

private:
    std::vector<RowSpan> runs_;
    /// Where each row's runs begin, and then where the last ends.
    std::vector<std::size_t> starts_;
};

/// What the filtered blend is asked to do. `toSource` carries a pixel of the box, counted from its top-left corner, to
/// the source's; `strength` scales the source, 255 being full. `hidden`, when it is not empty, has a span for each row
/// of the target that something opaque will cover later, which is left as it is. `filled`, when it is given, holds the
/// source's runs, and the blend passes over the pixels whose filter reads none of them.
struct FilteredBlend {
    const Bitmap& source;
    FixedAffine toSource;
    PixelBox box;
    std::uint8_t strength = 255;
    std::span<const RowSpan> hidden;
    const FilledRuns* filled = nullptr;
};

/// Lays the source over the box of `target` with a bilinear filter, pixel for pixel as pixman does it for a picture
/// that is turned or moved by a fraction of a pixel, which is slower: this one passes over the clear parts, copies the
/// opaque ones, and weighs only two pixels where the picture is moved along one axis. It works with the processor's
/// vector registers where it has them, up to `registers`. The pixels are the same with any.
void blendFiltered(const FilteredBlend& blend, const PixelRows& target, Registers registers = Registers::Wide);

} // namespace quobble
