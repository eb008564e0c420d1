#pragma once

#include "desktop/assets.h"
#include "desktop/graphics/renderer.h"

namespace quobble {

/// Has every picture that a scene announces decoded ahead, so that the frame that first shows it need not wait.
class PicturesAhead : public Pictures {
public:
    PicturesAhead(Assets& assets, Renderer& renderer) : assets_(assets), renderer_(renderer) {}

    void announce(const std::string& picture, Size size) override {
        if (assets_.has(picture))
            renderer_.expectPicture(picture, size);
    }

private:
    Assets& assets_;
    Renderer& renderer_;
};

} // namespace quobble
