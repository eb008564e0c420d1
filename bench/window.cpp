/*
 * Measures the windowed game in three ways: how long scenes take to build and show, how fast
 * levels draw in play, and how much memory stays resident. Each measurement drives a
 * `WindowedGame` and turns its readings into figures that hold the measured text, the target and
 * whether it was reached. Every build try and every played level gets a game of its own, while the
 * memory check keeps one game throughout, so that growth from scene to scene would show.
 */
#include "figures.h"
#include "shots.h"
#include "windowed_game.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

namespace quobble {
namespace {

constexpr auto longestWarmBuild = 33ms;
constexpr auto longestColdBuild = 150ms;
constexpr int wantedFrameRate = 60;
constexpr long mostMebibytes = 200;
constexpr std::size_t furtherSceneChanges = 1000;

struct Build {
    Milliseconds cold;
    Milliseconds warm;
};

/// In a new window, which has loaded no picture or font yet.
Build timeBuild(const std::string& scene) {
    WindowedGame game;
    const Milliseconds cold = game.timeToShow(scene);
    // A window that shows the scene already wouldn't paint it again.
    game.timeToShow(scene == "loadmenu" ? "loading" : "loadmenu");
    return {cold, game.timeToShow(scene)};
}

/// The middle one of three tries, so that one hiccup of the machine doesn't make a scene the slowest.
Build usualBuild(const std::string& scene) {
    std::array tries{timeBuild(scene), timeBuild(scene), timeBuild(scene)};
    // Sorts the tries by one time and copies out the middle one, so the cold and the warm result
    // may come from different tries. Cold times of 90, 140 and 95 ms give 95.
    const auto middle = [&tries](Milliseconds Build::*time) {
        std::ranges::sort(tries, {}, time);
        return tries[1].*time;
    };
    return {middle(&Build::cold), middle(&Build::warm)};
}

struct Drawing {
    double framesASecond;
    Milliseconds workAFrame;
    std::string level;
};

Drawing playInRealTime(const std::string& level) {
    WindowedGame game;
    game.open(level);
    // A player takes aim first.
    game.runFor(1s);

    const auto start = Stopwatch::now();
    // The processor time of the whole process, so waiting between frames lengthens `played` but
    // doesn't count as work.
    const std::clock_t workBefore = std::clock();
    int frames = 0;
    for (int shot = 0; shot < 2; ++shot) {
        shootAtTheStack(game.host, *game.app.stage().scene());
        frames += game.runFor(2s);
    }
    const std::chrono::duration<double> played = Stopwatch::now() - start;
    const std::chrono::duration<double> work{static_cast<double>(std::clock() - workBefore) / CLOCKS_PER_SEC};
    // 240 frames in 4 s of play with 1.2 s of work make 60 frames a second and 5 ms of work a
    // frame.
    return {frames / played.count(), work / frames, level};
}

long residentMebibytes() {
    long allPages = 0;
    long residentPages = 0;
    // The first two fields are counted in pages: 25600 resident pages of 4096 bytes make 100 MiB.
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return std::lround(static_cast<double>(residentPages * sysconf(_SC_PAGESIZE)) / (1 << 20));
}

} // namespace

Figures measureBuilding() {
    std::vector<std::pair<std::string, Build>> builds;
    for (const std::string& scene : App::sceneNames())
        builds.emplace_back(scene, usualBuild(scene));

    const auto slowest = [&builds](std::string what, Milliseconds Build::*time, std::chrono::milliseconds limit) {
        const auto [scene, build] =
            std::ranges::max(builds, {}, [time](const auto& each) { return each.second.*time; });
        // The unrounded time is compared, so 32.96 ms prints as 33.0 and still counts as under 33.
        return Figure{.what = std::move(what),
                      .measured = fmt::format("{:.1f} ms ({})", (build.*time).count(), scene),
                      .target = fmt::format("under {} ms", limit.count()),
                      .reached = build.*time < limit};
    };
    return {slowest("slowest scene built and shown, pictures loaded", &Build::warm, longestWarmBuild),
            slowest("slowest scene built and shown, nothing loaded", &Build::cold, longestColdBuild)};
}

Figures measureDrawing() {
    // A level of each look.
    const std::array runs{playInRealTime("level88"), playInRealTime("level16-2"), playInRealTime("level11-3")};
    // The lowest rate and the most work are looked up separately and may belong to different
    // levels. The text names the level with the most work.
    const Drawing slowest = std::ranges::min(runs, {}, &Drawing::framesASecond);
    const Drawing hardest = std::ranges::max(runs, {}, &Drawing::workAFrame);
    // The rate is rounded before the comparison: 59.5 reaches 60 and 59.4 doesn't.
    return {{.what = "drawing a level at 960 x 640",
             .measured = fmt::format("{:.1f} frames/s ({:.1f} ms each in {})", slowest.framesASecond,
                                     hardest.workAFrame.count(), hardest.level),
             .target = fmt::format("{} frames/s", wantedFrameRate),
             .reached = std::lround(slowest.framesASecond) >= wantedFrameRate}};
}

Figures measureMemory() {
    WindowedGame game;
    game.visitEveryScene();
    const long first = residentMebibytes();

    // In whole rounds, so that both readings are taken with the same pictures loaded.
    std::size_t changes = 0;
    // Adds a whole round at a time, so the count can pass the wanted number: 130 scenes would take
    // 8 rounds and make 1040 changes.
    for (; changes < furtherSceneChanges; changes += App::sceneNames().size())
        game.visitEveryScene();
    const long later = residentMebibytes();

    return {{.what = "resident memory after every scene",
             .measured = fmt::format("{} MiB", first),
             .target = fmt::format("under {} MiB", mostMebibytes),
             .reached = first < mostMebibytes},
            {.what = fmt::format("resident memory after {} more scene changes", changes),
             .measured = fmt::format("{} MiB", later),
             .target = "no higher",
             .reached = later <= first}};
}

} // namespace quobble
