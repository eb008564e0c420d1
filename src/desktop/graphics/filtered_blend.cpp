/*
 * Picks the blend that the processor can run, and finds which stretches of a picture's rows are
 * worth laying. `blendFiltered` lowers the caller's choice of registers to what `widestRegisters`
 * reports, then hands the whole job to the vector or the portable blend. `FilledRuns` scans a
 * bitmap once, and keeps the runs of all rows in one list with an index by row.
 */
#include "desktop/graphics/filtered_blend.h"

#include "desktop/graphics/filtered_blend_avx2.h"
#include "desktop/graphics/filtered_blend_rows.h"

#include <algorithm>

namespace quobble {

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
            // A run that ends at 5 takes in one from 12, a gap of 7, but not one from 13.
            // Comparing with `first` keeps a row from extending the last run of the row above.
            if (runs_.size() > first && from - runs_.back().to < shortestGap)
                runs_.back().to = x;
            else
                runs_.push_back({from, x});
        }
    }
    // Lets `of` subtract neighbouring starts for the last row too; a clear row has two equal
    // starts, and so an empty span.
    starts_.push_back(runs_.size());
}

std::span<const RowSpan> FilledRuns::of(int y) const {
    const auto row = static_cast<std::size_t>(y);
    return std::span(runs_).subspan(starts_[row], starts_[row + 1] - starts_[row]);
}

void blendFiltered(const FilteredBlend& blend, const PixelRows& target, Registers registers) {
    // Relies on the enumerators running from narrowest to widest.
    registers = std::min(registers, widestRegisters());
#if defined(__SSE2__)
    if (registers != Registers::None) {
        blending::blendInVectors(blend, target, registers == Registers::Wide);
        return;
    }
#endif
    blending::blendPortably(blend, target);
}

} // namespace quobble
