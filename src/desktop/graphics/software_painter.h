#pragma once

#include "desktop/graphics/painter.h"
#include "desktop/graphics/pixel_box.h"

namespace quobble {

/// Paints into a bitmap of its own, or into rows that another keeps. It serves for screenshots, and for the window
/// where there is no graphics card. It paints when the frame is finished, and leaves out what an opaque picture above
/// will cover.
class SoftwarePainter : public Painter {
public:
    explicit SoftwarePainter(PixelSize size);
    ~SoftwarePainter() override;

    /// Paints into a new bitmap of its own.
    void resize(PixelSize size);
    /// Paints into these rows, which must last until the next call, and lets go of its own bitmap.
    void paintInto(PixelRows rows);
    /// Only while it paints into its own. What was drawn is there once the frame is finished.
    const Bitmap& picture() const { return *own_; }

    PixelSize size() const override { return rows_.size; }
    std::unique_ptr<Texture> upload(Bitmap bitmap) override;
    /// In rows that it has not painted yet, at once: the first touch of a new window's memory has the system give it,
    /// which is slow, and can be done while the frame's pictures are still being decoded. Otherwise when the frame is
    /// finished, and only where nothing opaque will cover it.
    void clear() override;
    void clip(PixelBox box) override { clip_ = box; }
    void finish() override;
    bool keepsItsPixels() const override { return true; }
    void paintOnly(PixelBox box) override { only_ = box; }

private:
    class Layer;
    struct Target;
    struct Draw;

    std::optional<Bitmap> own_;
    PixelRows rows_;
    std::unique_ptr<Target> target_;
    PixelBox clip_;
    /// Of this frame.
    PixelBox only_;
    bool clears_ = false;
    /// Until the first frame in these rows.
    bool fresh_ = true;
    std::vector<Draw> draws_;
    /// Of the frame being finished: what lies above the draw at hand, and copies of it for those behind.
    std::vector<RowSpan> above_;
    std::vector<std::vector<RowSpan>> hidden_;
};

} // namespace quobble
