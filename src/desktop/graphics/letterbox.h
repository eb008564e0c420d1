#pragma once

#include "desktop/graphics/bitmap.h"

namespace quobble {

/// Where the frame lies on a screen of any shape: as large as fits in its own proportions, centred, on whole pixels.
/// Round things stay round; what is left over are the margins, which show nothing of the game and take no touch.
class Letterbox {
public:
    explicit Letterbox(PixelSize screen);

    PixelBox frame() const { return frame_; }
    /// Carries the frame's coordinates to the screen's pixels.
    Transform toScreen() const;
    /// The frame's point at the centre of a pixel of the screen; nothing when the pixel lies in a margin.
    std::optional<Vec2> toFrame(int x, int y) const;
    /// The same, for a finger that is down already: like a finger, it stops at the frame's edge.
    Vec2 toFrameEdge(int x, int y) const;

private:
    PixelBox frame_;
};

} // namespace quobble
