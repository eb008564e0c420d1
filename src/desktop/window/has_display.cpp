/*
 * Counts the `offscreen` and `dummy` drivers as a display only when `SDL_VIDEODRIVER` names
 * exactly the one that is running.
 */
#include "desktop/window/has_display.h"

#include "engine/environment.h"

#include <SDL.h>

#include <string_view>

namespace quobble {

bool hasDisplay() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current)
        return false;
    const std::string_view driver = current;
    return (driver != "offscreen" && driver != "dummy") || driver == environmentVariable("SDL_VIDEODRIVER");
}

} // namespace quobble
