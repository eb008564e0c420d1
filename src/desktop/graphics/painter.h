#pragma once

#include "desktop/graphics/bitmap.h"

#include <memory>

namespace quobble {

/// A bitmap in the form that its painter draws fastest. It must end before its painter does, and not before the frame
/// that it was drawn in is finished.
class Texture {
public:
    virtual ~Texture() = default;

    /// Lays it over what is there, smoothly. `toTarget` carries the bitmap's pixels to the target's.
    virtual void draw(const Transform& toTarget, float alpha) = 0;
};

/// Puts bitmaps on a target, with the processor or with the graphics card.
class Painter {
public:
    virtual ~Painter() = default;

    virtual PixelSize size() const = 0;
    virtual std::unique_ptr<Texture> upload(Bitmap bitmap) = 0;
    /// Fills the whole target with black.
    virtual void clear() = 0;
    /// From now on paints only inside `box`, until it is given another.
    virtual void clip(PixelBox box) = 0;
    /// Ends a frame. A painter may hold back what it was given until then, to leave out what is covered.
    virtual void finish() {}

    /// Whether the target keeps what one frame leaves on it until the next, so that a frame may paint only a part.
    virtual bool keepsItsPixels() const { return false; }
    /// Only where the target keeps its pixels: this frame paints, and clears, only inside `box`, and leaves the rest as
    /// the last frame left it. Every draw is placed as it would be in a whole frame, so the pixels come out the same.
    virtual void paintOnly(PixelBox /*box*/) {}
};

} // namespace quobble
