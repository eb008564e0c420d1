/*
 * Gives the shared row walk its plain integer filter, which works on one 8-bit channel of one
 * pixel at a time.
 */
#include "desktop/graphics/filtered_blend_rows.h"

namespace quobble::blending {
namespace {

/// Each channel is the weighed sum of four, in 128ths across and down, rounded down.
Pixel interpolatePortably(const Pixel* upper, const Pixel* lower, int across, int down) {
    const std::array<Pixel, 4> corners{upper[0], upper[1], lower[0], lower[1]};
    // The four weights always add up to 128 * 128 = 16384, so a channel's sum is at most 255 *
    // 16384 and, shifted down by 14 bits, cannot spill into the next channel. With across 32 and
    // down 0 they are 12288, 4096, 0 and 0.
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

} // namespace

void blendPortably(const FilteredBlend& blend, const PixelRows& target) {
    blendWith<interpolatePortably>(blend, target);
}

} // namespace quobble::blending
