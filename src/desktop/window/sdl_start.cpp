#include "desktop/window/sdl_start.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace quobble {

Hush::Hush() : stderr_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
}

Hush::~Hush() {
    dup2(stderr_, STDERR_FILENO);
    close(stderr_);
}

SdlPart::SdlPart(std::uint32_t part) : part_(part) {
    const Hush hush;
    running_ = SDL_InitSubSystem(part) == 0;
}

SdlPart::~SdlPart() {
    if (running_)
        SDL_QuitSubSystem(part_);
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

} // namespace quobble
