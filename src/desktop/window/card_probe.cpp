#include "desktop/window/card_probe.h"

#include "desktop/late_library.h"
#include "desktop/window/has_display.h"
#include "desktop/window/surface.h"
#include "engine/environment.h"

#include <SDL.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <X11/Xlib.h>

namespace quobble {
namespace {

constexpr const char* asking = "QUOBBLE_CARD_PROBE";
/// An emulating driver starts in a tenth of a second; a copy that takes this long has hung.
constexpr std::chrono::milliseconds patience{2000};
/// A name is a line; more than this is no answer.
constexpr std::size_t longestAnswer = 512;
/// A killed copy that is still there after this is stuck in the kernel, and is left to it.
constexpr std::chrono::milliseconds afterlife{200};

/// Set before the first thread, once the program has shown that a copy of it answers.
std::atomic<bool> answersProbes{false};

#define QUOBBLE_DISPLAY_QUESTION_FUNCTIONS(X)                                                                          \
    X(open, XOpenDisplay)                                                                                              \
    X(hasExtension, XQueryExtension)                                                                                   \
    X(close, XCloseDisplay)

/// What the game asks an X display before SDL opens it. SDL would load the same library.
struct DisplayQuestions {
    static constexpr const char* soname = "libX11.so.6";
    static constexpr std::string_view without = "the display is not asked whether it shares a card";

    QUOBBLE_LATE_FUNCTIONS(QUOBBLE_DISPLAY_QUESTION_FUNCTIONS)
};

} // namespace

CardProbe::CardProbe(const std::filesystem::path& program) : video_(SDL_INIT_VIDEO) {
    // Where the window will find no display, nothing is asked of one.
    if (hasDisplay())
        copy_ = ChildProcess::start({.command = {program.string()},
                                     .variables = {std::string(asking) + "=" + std::to_string(getpid())},
                                     .ownGroup = true,
                                     .answers = true});
}

CardProbe::~CardProbe() {
    if (copy_)
        copy_->end(std::chrono::steady_clock::now() + afterlife);
}

std::optional<std::string> CardProbe::driverName() {
    if (!copy_)
        return std::nullopt;
    const auto now = std::chrono::steady_clock::now;
    // The answer counts once it is said, whatever the copy leaves behind, and whatever holds its output meanwhile.
    std::optional<std::string> answer = copy_->line(now() + patience, longestAnswer);
    copy_->end(now() + afterlife);
    copy_.reset();
    return answer;
}

std::optional<CardProbe> CardProbe::ofThisProgram() {
    if (!answersProbes)
        return std::nullopt;
    std::error_code unknown;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", unknown);
    if (unknown)
        return std::nullopt;
    return std::optional<CardProbe>(std::in_place, self);
}

bool CardProbe::isWorthwhile() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    constexpr unsigned hypervisor = 1U << 31;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & hypervisor) != 0;
#else
    // Where the processor can't tell, the card may be emulated as well as not.
    return true;
#endif
}

bool displayMayShareACard() {
    const std::string driver = environmentVariable("SDL_VIDEODRIVER");
    if (!driver.empty() && driver != "x11")
        return true;
    const auto* x = lateFunctions<DisplayQuestions>();
    Display* display = x ? x->open(nullptr) : nullptr;
    if (!display)
        return true;
    const auto offers = [&](const char* extension) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        return x->hasExtension(display, extension, &opcode, &event, &error) != 0;
    };
    // The third version first, as the drivers try it.
    const bool shares = offers("DRI3") || offers("DRI2");
    x->close(display);
    return shares;
}

void answerCardProbe() {
    const std::string game = environmentVariable(asking);
    if (game.empty()) {
        answersProbes = true;
        return;
    }
    // In a group of its own the copy hears no signal from the terminal, so it ends with the game that asked instead.
    const pid_t parent = getppid();
    endWithParent(std::to_string(parent) == game ? parent : 0);
    // The copy is ended at once, without the driver's long farewell, whose memory is the system's to take back.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        std::_Exit(EXIT_FAILURE);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer)
        std::_Exit(EXIT_FAILURE);
    std::printf("%s\n", openGlDriverName(*renderer).c_str());
    std::_Exit(std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}

} // namespace quobble
