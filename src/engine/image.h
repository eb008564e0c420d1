#pragma once

#include "engine/node.h"

namespace quobble {

/// A picture, found by its file name and stretched to the node's size.
class Image : public Node {
public:
    Image(Scene& scene, std::string picture, Size size, Vec2 position);

    /// The one that shows now.
    virtual const std::string& picture() const { return picture_; }
    void setPicture(std::string picture);

protected:
    void announce(const std::string& picture) const;

private:
    void paint(Canvas& canvas, const Placement& placement, float /*blend*/) const override {
        canvas.drawPicture(picture(), placement);
    }

    std::string picture_;
};

} // namespace quobble
