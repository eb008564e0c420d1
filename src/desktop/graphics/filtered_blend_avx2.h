#pragma once

#include "desktop/graphics/filtered_blend_rows.h"

// The processor may lack the wide registers, and these are compiled for them alone, so they are called only once the
// processor is known to have them.
#if defined(__x86_64__) && defined(__GNUC__)
#define QUOBBLE_WIDE_REGISTERS 1

namespace quobble::blending {

/// As `layFoursMoved`, eight pixels at a time.
[[gnu::target("avx2")]] Pixel* layEightsMovedInWideRegisters(Pixel* out, const Pixel* end, Walk& walk,
                                                             std::uint8_t strength);
/// Eight pixels at a time that read one pair of rows, from eight columns side by side.
[[gnu::target("avx2")]] Pixel* layEightsAlongRowsInWideRegisters(Pixel* out, const Pixel* end, Walk& walk,
                                                                 std::uint8_t strength);
/// Four pixels at a time that read one pair of rows, from four columns side by side, with one weight across.
[[gnu::target("avx2")]] Pixel* layFoursAlongRowsInWideRegisters(Pixel* out, const Pixel* end, Walk& walk,
                                                                std::uint8_t strength);

} // namespace quobble::blending

#endif
