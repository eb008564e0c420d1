/*
 * Keeps a picture's name and announces it to the platform whenever it is set, at construction too,
 * with the node's size at that moment.
 */
#include "engine/image.h"

#include "engine/stage.h"

namespace quobble {

Image::Image(Scene& scene, std::string picture, Size size, Vec2 position) : Node(scene, size, position) {
    setPicture(std::move(picture));
}

void Image::setPicture(std::string picture) {
    picture_ = std::move(picture);
    announce(picture_);
}

void Image::announce(const std::string& picture) const {
    scene().stage().platform().pictures.announce(picture, size());
}

} // namespace quobble
