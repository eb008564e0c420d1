#pragma once

#include "desktop/late_library.h"

#include <SDL_image.h>

namespace quobble {

#define QUOBBLE_IMAGE_FUNCTIONS(X)                                                                                     \
    X(init, IMG_Init)                                                                                                  \
    X(loadTyped, IMG_LoadTyped_RW)                                                                                     \
    X(savePng, IMG_SavePNG)

/// The image library brings those of a dozen formats, and the game reads its own pictures without it. It is wanted only
/// for a picture in another form, and for writing a screenshot.
struct ImageFunctions {
    static constexpr const char* soname = "libSDL2_image-2.0.so.0";
    static constexpr std::string_view without = "only the game's own pictures can be read, and none written";

    QUOBBLE_LATE_FUNCTIONS(QUOBBLE_IMAGE_FUNCTIONS)
};

} // namespace quobble
