/*
 * Expands runs of numbered pictures into flat lists with one entry per tick.
 */
#include "core/anim/frame_runs.h"

#include <fmt/format.h>

namespace quobble::anim {

FrameList framesOf(std::string_view stem, std::initializer_list<FrameRun> runs) {
    FrameList frames;
    for (const FrameRun& run : runs) {
        const int step = run.first <= run.last ? 1 : -1;
        // Stops one step past `last`, so both ends are shown: {4, 3, 6} gives picture 4 six times,
        // then picture 3 six times.
        for (int picture = run.first; picture != run.last + step; picture += step)
            frames.insert(frames.end(), run.ticks, fmt::format("{}-{}.png", stem, picture));
    }
    return frames;
}

FrameList joined(std::initializer_list<FrameList> lists) {
    FrameList frames;
    for (const FrameList& list : lists)
        frames.insert(frames.end(), list.begin(), list.end());
    return frames;
}

} // namespace quobble::anim
