#include "figures.h"
#include "support/virtual_display.h"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>
#include <thread>

namespace quobble {
namespace {

using namespace std::chrono_literals;

constexpr auto longestLaunch = 300ms;
constexpr double mostPercentMinimised = 1;

bool isBlank(const VirtualDisplay& display) {
    constexpr Pixel colourBits = 0xffffff;
    const PixelSize size = VirtualDisplay::size;
    return (display.screen().row(size.height / 2)[size.width / 2] & colourBits) == 0;
}

/// The real program on new saves. Making one returns when its first frame is on the display.
struct RunningGame {
    explicit RunningGame(const VirtualDisplay& display) {
        while (isBlank(display)) {
            if (!process.isRunning())
                throw std::runtime_error("the game did not start: " + process.errors());
            std::this_thread::sleep_for(2ms);
        }
    }

    TemporaryDirectory saves;
    Process process{{builtProgram("quobble"), "--data-dir", saves.path()}};
};

Milliseconds timeLaunch(const VirtualDisplay& display) {
    if (!eventually([&] { return isBlank(display); }))
        throw std::runtime_error("the last window is still on the display");
    const auto start = Stopwatch::now();
    const RunningGame game(display);
    return Stopwatch::now() - start;
}

/// That of all its threads.
std::chrono::nanoseconds processorTime(const Process& process) {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(process.id(), &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("cannot read the game's processor time");
    return std::chrono::seconds{time.tv_sec} + std::chrono::nanoseconds{time.tv_nsec};
}

} // namespace

Figures measureLaunch(const VirtualDisplay& display) {
    std::array<Milliseconds, 7> launches{};
    std::ranges::generate(launches, [&] { return timeLaunch(display); });
    std::ranges::sort(launches);
    const Milliseconds median = launches[launches.size() / 2];
    return {{.what = "launch to first frame",
             .measured = fmt::format("{:.0f} ms (slowest of {}: {:.0f})", median.count(), launches.size(),
                                     launches.back().count()),
             .target = fmt::format("under {} ms", longestLaunch.count()),
             .reached = median < longestLaunch}};
}

Figures measureMinimised(const VirtualDisplay& display) {
    const RunningGame game(display);
    // Until the menu is up and its music plays.
    std::this_thread::sleep_for(2s);
    // Without a window manager, unmapping is what there is of minimising.
    display.xdotool({"search", "--name", "^Quobble$", "windowunmap", "--sync"});
    std::this_thread::sleep_for(1s);

    constexpr auto watched = 10s;
    const auto before = processorTime(game.process);
    std::this_thread::sleep_for(watched);
    const double percent = 100 * Milliseconds(processorTime(game.process) - before) / watched;
    return {{.what = "processor use while minimised",
             .measured = fmt::format("{:.2f} % of a core", percent),
             .target = fmt::format("under {} %", mostPercentMinimised),
             .reached = percent < mostPercentMinimised}};
}

} // namespace quobble
