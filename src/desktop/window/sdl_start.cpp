/*
 * Counts the hushes that live, so that only the first sends stderr to /dev/null and only the last
 * brings it back, and starts each SDL part under one.
 */
#include "desktop/window/sdl_start.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace quobble {

namespace {

/// Of all the hushes that live.
struct Shut {
    std::mutex mutex;
    int hushes = 0;
    /// Where stderr led before the first.
    int stderr = -1;
};

Shut& shut() {
    static Shut state;
    return state;
}

} // namespace

Hush::Hush() {
    Shut& state = shut();
    const std::scoped_lock lock(state.mutex);
    if (state.hushes++ > 0)
        return;
    state.stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
}

Hush::~Hush() {
    Shut& state = shut();
    const std::scoped_lock lock(state.mutex);
    // Of two that overlap, the first to end takes the count from 2 to 1 and leaves stderr shut.
    if (--state.hushes > 0)
        return;
    dup2(state.stderr, STDERR_FILENO);
    close(state.stderr);
}

SdlPart::SdlPart(std::uint32_t part) : part_(part) {
    const Hush hush;
    running_ = SDL_InitSubSystem(part) == 0;
}

SdlPart::~SdlPart() {
    if (running_)
        SDL_QuitSubSystem(part_);
    // Asked with 0, SDL tells of all its parts, so the whole of it ends only once none is left.
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

} // namespace quobble
