#include "desktop/window/last_word.h"

#include "desktop/child_process.h"
#include "desktop/window/has_display.h"
#include "desktop/window/sdl_start.h"
#include "engine/environment.h"
#include "engine/log.h"

#include <SDL.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <string>

namespace quobble {
namespace {

/// The game, while its box shows.
std::atomic<pid_t> showingBox{0};

/// SDL shows the box from a process that it forks, and falls back on one that runs `zenity`. Either would outlive a
/// game that a signal ends, keeping the box on the screen and the game's output open, so each dies with the game. The
/// thread that forks it, which the kernel watches, is the one that waits for the box, and it ends only with the game.
void dieWithTheGame() {
    if (const pid_t game = showingBox; game != 0)
        endWithParent(game);
}

/// While it lives, each process forked on the way to the box dies with the game.
class BoxesDieWithTheGame {
public:
    BoxesDieWithTheGame() {
        static const bool registered = pthread_atfork(nullptr, nullptr, dieWithTheGame) == 0;
        if (registered)
            showingBox = getpid();
    }
    BoxesDieWithTheGame(const BoxesDieWithTheGame&) = delete;
    BoxesDieWithTheGame& operator=(const BoxesDieWithTheGame&) = delete;
    ~BoxesDieWithTheGame() { showingBox = 0; }
};

} // namespace

void sayWhyTheGameEnds(std::string_view message) {
    reportProblem(message);
    if (environmentVariable("DISPLAY").empty() && environmentVariable("WAYLAND_DISPLAY").empty())
        return;
    // A signal still ends the game, as it would without the box.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Whether a display can really be reached, as the window would find it. The box itself needs no window.
    const SdlPart video(SDL_INIT_VIDEO);
    if (!hasDisplay())
        return;
    // A sentence, where the line on stderr follows the program's name.
    std::string sentence(message);
    if (!sentence.empty())
        sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
    sentence += '.';
    const BoxesDieWithTheGame forked;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quobble", sentence.c_str(), nullptr);
}

} // namespace quobble
