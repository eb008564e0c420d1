#pragma once

#include "desktop/late_library.h"

#include <SDL_image.h>

namespace quobble {

/// The image library brings those of a dozen formats, and the game reads its own pictures without it. It is wanted only
/// for a picture in another form, and for writing a screenshot.
struct ImageFunctions {
    static constexpr const char* soname = "libSDL2_image-2.0.so.0";
    static constexpr std::string_view without = "only the game's own pictures can be read, and none written";

    void findIn(LateLibrary& library) {
        library.find(init, "IMG_Init");
        library.find(load, "IMG_Load");
        library.find(savePng, "IMG_SavePNG");
    }

    decltype(&IMG_Init) init = nullptr;
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
};

} // namespace quobble
