/*
 * Watches the title in a window for ten seconds and works out the frames run, painted and needed
 * by its motion, each per second, and the longest frame. `runTheTitle` gets the same figures by
 * starting this executable again and reading its output.
 */
#include "figures.h"
#include "motion_meter.h"
#include "support/process.h"
#include "windowed_game.h"

#include <cmath>
#include <sstream>

namespace quobble {
namespace {

constexpr auto watched = 10s;
constexpr Milliseconds refresh{1000.0 / 60};

} // namespace

TitleFrames watchTheTitle() {
    // As `main` starts it, with the title that the launch shows.
    WindowedGame game(false);
    game.host.runFrame();
    MotionMeter meter(Window::firstSize);
    game.host.drawAgain(meter);
    meter.finishFrame(1);

    TitleFrames frames;
    const std::uint64_t paintedBefore = game.host.framesPainted();
    int run = 0;
    const auto start = Stopwatch::now();
    for (auto last = start; last < start + watched; ++run) {
        game.host.runFrame();
        const auto now = Stopwatch::now();
        // Moving `last` on here puts the meter's redraw below into the next frame's time.
        const Milliseconds took = now - std::exchange(last, now);
        frames.longest = std::max(frames.longest, took);
        game.host.drawAgain(meter);
        // Tells the meter how many refreshes the frame spanned: 34 ms rounds to 2, and 5 ms rounds
        // to 0 but counts as 1.
        frames.needed += meter.finishFrame(std::max(1, static_cast<int>(std::lround(took / refresh))));
    }
    const double seconds = std::chrono::duration<double>(Stopwatch::now() - start).count();
    frames.run = run / seconds;
    frames.painted = static_cast<double>(game.host.framesPainted() - paintedBefore) / seconds;
    frames.needed /= seconds;
    return frames;
}

TitleFrames runTheTitle() {
    Process watcher({std::filesystem::read_symlink("/proc/self/exe"), "--watch-title"});
    if (watcher.exitCode() != 0)
        throw std::runtime_error("the title could not be watched: " + watcher.errors());
    std::istringstream output(watcher.output());
    TitleFrames frames;
    double longest = 0;
    // Read in the order the watcher must print them, the longest in milliseconds.
    output >> frames.run >> frames.painted >> frames.needed >> longest;
    frames.longest = Milliseconds{longest};
    return frames;
}

} // namespace quobble
