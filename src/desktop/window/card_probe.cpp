#include "desktop/window/card_probe.h"

#include "desktop/late_library.h"
#include "desktop/window/surface.h"
#include "engine/environment.h"

#include <SDL.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <X11/Xlib.h>

namespace quobble {
namespace {

constexpr const char* asking = "QUOBBLE_CARD_PROBE";
/// An emulating driver starts in a tenth of a second; a copy that takes this long has hung.
constexpr std::chrono::milliseconds patience{2000};
/// A name is a line; more than this is no answer.
constexpr std::size_t longestAnswer = 512;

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

CardProbe::CardProbe(const std::filesystem::path& program) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        return;
    FileDescriptor output(ends[0]);
    const FileDescriptor input(ends[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.get(), STDOUT_FILENO);
    // What the driver says as it starts is of no use to the player.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string question = std::string(asking) + "=1";
    std::vector<char*> variables{question.data()};
    for (char** variable = environ; *variable; ++variable)
        variables.push_back(*variable);
    variables.push_back(nullptr);
    std::string path = program.string();
    std::array<char*, 2> arguments{path.data(), nullptr};
    if (posix_spawn(&process_, path.c_str(), &actions, nullptr, arguments.data(), variables.data()) == 0)
        output_ = std::move(output);
    posix_spawn_file_actions_destroy(&actions);
}

CardProbe::~CardProbe() {
    if (process_ > 0) {
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
    }
}

std::optional<std::string> CardProbe::driverName() {
    const FileDescriptor output = std::move(output_);
    if (output.get() < 0)
        return std::nullopt;
    std::string answer;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!ended && answer.size() <= longestAnswer) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = output.get(), .events = POLLIN};
        const int polled = poll(&ready, 1, static_cast<int>(std::max(left.count(), 0L)));
        if (polled == 0)
            break;
        if (polled < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        std::array<char, 128> chunk{};
        const ssize_t read = ::read(output.get(), chunk.data(), chunk.size());
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            ended = read == 0;
        else
            answer.append(chunk.data(), static_cast<std::size_t>(read));
    }
    int status = 0;
    if (!ended)
        kill(process_, SIGKILL);
    const bool succeeded =
        waitpid(std::exchange(process_, 0), &status, 0) > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ended || !succeeded || !answer.ends_with('\n'))
        return std::nullopt;
    answer.pop_back();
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
    if (environmentVariable(asking) != "1") {
        answersProbes = true;
        return;
    }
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
