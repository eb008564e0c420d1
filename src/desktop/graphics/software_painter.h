#pragma once

#include "desktop/graphics/painter.h"

namespace quobble {

/// Paints into a bitmap of its own. It serves for screenshots, and for the window where there is no graphics card.
class SoftwarePainter : public Painter {
public:
    explicit SoftwarePainter(PixelSize size);
    ~SoftwarePainter() override;

    void resize(PixelSize size);
    const Bitmap& picture() const;

    PixelSize size() const override { return picture().size; }
    std::unique_ptr<Texture> upload(Bitmap bitmap) override;
    void clear() override;
    void clip(PixelBox box) override { clip_ = box; }

private:
    class Layer;

    std::unique_ptr<Layer> target_;
    PixelBox clip_;
};

} // namespace quobble
