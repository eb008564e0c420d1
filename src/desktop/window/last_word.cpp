#include "desktop/window/last_word.h"

#include "desktop/window/sdl_start.h"
#include "engine/environment.h"
#include "engine/log.h"

#include <SDL.h>

#include <cctype>
#include <string>

namespace quobble {

void sayWhyTheGameEnds(std::string_view message) {
    reportProblem(message);
    if (environmentVariable("DISPLAY").empty() && environmentVariable("WAYLAND_DISPLAY").empty())
        return;
    // A signal still ends the game, as it would without the box.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Whether a display can really be reached. The box itself needs no window.
    const SdlPart video(SDL_INIT_VIDEO);
    if (!video.isRunning())
        return;
    // A sentence, where the line on stderr follows the program's name.
    std::string sentence(message);
    if (!sentence.empty())
        sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
    sentence += '.';
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quobble", sentence.c_str(), nullptr);
}

} // namespace quobble
