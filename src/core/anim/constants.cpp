/*
 * Builds the animation frame lists that all levels share, each once, on first use.
 */
#include "core/anim/constants.h"

#include "core/anim/frame_runs.h"

namespace quobble {

using namespace anim;

namespace {

FrameList fivePictureFace(std::string_view stem) {
    // One entry per tick: 10 + 12 + 12 + 12 + 10 make 56 frames.
    return framesOf(stem, {{1, 2, 5}, {3, 4, 6}, hold(5, 12), {4, 3, 6}, {2, 1, 5}});
}

} // namespace

const FrameList& GameConstants::smileyFrames() {
    static const FrameList frames = joined({
        fivePictureFace("smiley-1"),
        fivePictureFace("smiley-2"),
        framesOf("smiley-4", {{1, 9, 3}, hold(10, 6), {4, 9, 3}, hold(10, 6), {3, 1, 3}}),
        fivePictureFace("smiley-5"),
    });
    return frames;
}

const FrameList& GameConstants::eyeFrames() {
    static const FrameList frames = framesOf("eye", {hold(1, 19), {2, 6, 1}, hold(7, 7), {6, 2, 1}, hold(1, 33)});
    return frames;
}

const FrameList& GameConstants::blastFrames() {
    static const FrameList frames = framesOf("blast", {hold(1, 1), {2, 11, 2}});
    return frames;
}

} // namespace quobble
