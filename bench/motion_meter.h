#pragma once

#include "desktop/graphics/letterbox.h"
#include "engine/canvas.h"

#include <array>
#include <vector>

namespace quobble {

/// A canvas that paints nothing. It notes where each thing of a frame lies in a window, to tell whether the frame has
/// to be painted: whether anything has come a whole pixel from where the last such frame had it.
class MotionMeter : public Canvas {
public:
    explicit MotionMeter(PixelSize window) : toScreen_(Letterbox(window).toScreen()) {}

    void drawPicture(const std::string& picture, const Placement& placement) override { note(picture, placement); }
    void drawText(const std::string& text, const Font& /*font*/, Colour /*colour*/,
                  const Placement& placement) override {
        note(text, placement);
    }
    void fillRectangle(Colour /*colour*/, const Placement& placement) override { note("rectangle", placement); }
    void fillEllipse(Colour /*colour*/, const Placement& placement) override { note("ellipse", placement); }

    /// The paints that the frame drawn since the last call needs, given the refreshes of the display that it took: one
    /// for each whole pixel that the corner that moved farthest has gone, but no more than one a refresh. Something
    /// that came, went, or changed its look or its alpha needs one too.
    int finishFrame(int refreshes);

private:
    struct Mark {
        std::string what;
        std::array<Vec2, 4> corners;
        float alpha;
    };

    void note(const std::string& what, const Placement& placement);

    Transform toScreen_;
    std::vector<Mark> marks_;
    /// Those of the last frame that needed a paint.
    std::vector<Mark> shown_;
};

} // namespace quobble
