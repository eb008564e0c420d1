#pragma once

#include "desktop/graphics/texture_cache.h"

namespace quobble {

/// The canvas of both hosts. It collects a frame and then paints it in the letterbox of its painter's target.
class Renderer : public Canvas {
public:
    Renderer(Painter& painter, Assets& assets, Typefaces& typefaces)
        : painter_(painter), cache_(painter, assets, typefaces) {}

    void drawPicture(const std::string& picture, const Placement& placement) override;
    void drawText(const std::string& text, const Font& font, Colour colour, const Placement& placement) override;
    void fillRectangle(Colour colour, const Placement& placement) override;
    void fillEllipse(Colour colour, const Placement& placement) override;

    /// Paints what was drawn since the last call. False when that is what the target shows already, or all that
    /// differs is motion that `tolerateDrift` lets wait. Where the painter keeps its pixels, a stroke whose motion may
    /// wait waits even while others are painted, and only what changes is painted.
    bool finishFrame();
    /// Lets a frame whose every corner lies less than this many of the target's pixels from where the target shows it
    /// wait, until the drift comes to that much or the motion stops. 0, the default, paints every change.
    void tolerateDrift(float pixels) { tolerance_ = pixels; }
    /// A picture that a later frame will most likely show at that size in the frame, unturned and unscaled: the cache
    /// decodes it ahead, if it can.
    void expectPicture(const std::string& picture, Size size) {
        cache_.expect(picture, textureSize(painter_.size(), {.size = size}));
    }
    /// The target has lost its picture, so the next frame is painted whatever it holds.
    void invalidate() { shown_.reset(); }

    /// Of the texture that shows what is drawn at `placement` on a target of that size.
    static PixelSize textureSize(PixelSize target, const Placement& placement);

    const TextureCache& cache() const { return cache_; }
    TextureCache& cache() { return cache_; }

private:
    struct Stroke {
        Motif motif;
        /// Carries the unit square, which the motif fills, to the target.
        Transform toTarget;
        float alpha;

        bool operator==(const Stroke&) const = default;
    };

    void add(Motif motif, const Placement& placement);
    bool showsAlready(const std::vector<Stroke>& strokes) const;
    /// Where the painter keeps its pixels, and only a small part of the frame changes: that part, which is all that is
    /// painted, with every stroke outside it left as it is shown. Nothing where the frame is painted whole.
    std::optional<PixelBox> changedPart(std::vector<Stroke>& strokes, bool stopped) const;
    void paint(const Stroke& stroke);

    Painter& painter_;
    TextureCache cache_;
    std::vector<Stroke> strokes_;
    std::optional<std::vector<Stroke>> shown_;
    /// The frame before this one, painted or not.
    std::vector<Stroke> last_;
    float tolerance_ = 0;
};

} // namespace quobble
