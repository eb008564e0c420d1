/*
 * Fits the frame, its proportions kept, as large as it goes in the middle of the screen, and
 * converts places between the two. The constructor settles the rectangle that both directions of
 * conversion then read.
 */
#include "desktop/graphics/letterbox.h"

#include <algorithm>
#include <cmath>

namespace quobble {

Letterbox::Letterbox(PixelSize screen) {
    // The smaller ratio lets both sides fit; the other axis gets the bars.
    const float scale = std::min(static_cast<float>(screen.width) / frameSize.width,
                                 static_cast<float>(screen.height) / frameSize.height);
    const auto fitted = [scale](float side, int limit) {
        // At least one pixel remains even on an empty screen, so `toFrameEdge` does not divide by
        // zero.
        return std::clamp(static_cast<int>(std::lround(side * scale)), 1, std::max(limit, 1));
    };
    const PixelSize size{fitted(frameSize.width, screen.width), fitted(frameSize.height, screen.height)};
    // An odd pixel left over goes to the right or bottom bar.
    frame_ = {(screen.width - size.width) / 2, (screen.height - size.height) / 2, size};
}

// Both sides are whole pixels, so the two scales differ by less than a pixel's worth over the frame.
Transform Letterbox::toScreen() const {
    return {.xAxis = {static_cast<float>(frame_.size.width) / frameSize.width, 0},
            .yAxis = {0, static_cast<float>(frame_.size.height) / frameSize.height},
            .origin = {frame_.left, frame_.top}};
}

std::optional<Vec2> Letterbox::toFrame(int x, int y) const {
    const bool inside = x >= frame_.left && x < frame_.left + frame_.size.width && y >= frame_.top &&
                        y < frame_.top + frame_.size.height;
    return inside ? std::optional(toFrameEdge(x, y)) : std::nullopt;
}

Vec2 Letterbox::toFrameEdge(int x, int y) const {
    const auto share = [](int place, int start, int extent) {
        // Half a pixel is added to read at the pixel's centre: over 4 pixels, the first gives
        // 0.125 and the last 0.875. Places on the bars count as the nearest edge pixel.
        return (static_cast<float>(std::clamp(place - start, 0, extent - 1)) + 0.5F) / static_cast<float>(extent);
    };
    return {share(x, frame_.left, frame_.size.width) * frameSize.width,
            share(y, frame_.top, frame_.size.height) * frameSize.height};
}

} // namespace quobble
