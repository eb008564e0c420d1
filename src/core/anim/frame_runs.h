#pragma once

#include "engine/sprite.h"

#include <initializer_list>

namespace quobble::anim {

/// Numbered pictures `first` to `last`, upward or downward, each shown for `ticks`.
struct FrameRun {
    int first;
    int last;
    int ticks;
};

/// One picture, shown for `ticks`.
constexpr FrameRun hold(int picture, int ticks) {
    return {picture, picture, ticks};
}

/// The frames of pictures named "<stem>-<number>.png".
FrameList framesOf(std::string_view stem, std::initializer_list<FrameRun> runs);
FrameList joined(std::initializer_list<FrameList> lists);

} // namespace quobble::anim
