#include "core/sounds.h"
#include "disk.h"
#include "figures.h"
#include "levels/common/level.h"
#include "support/virtual_display.h"
#include "windowed_game.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quobble {
namespace {

/// Two refreshes of a display at 60 Hz, with room for the timer's slack.
constexpr Milliseconds longestLevelFrame{40};
constexpr auto settle = 2s;

/// A touch or a wait of a level's replay.
struct Step {
    std::string command;
    Vec2 position;
    Stopwatch::duration wait{};
};

/// The steps of the scene's replay that follow its opening, up to the next one it opens.
std::vector<Step> replayOf(const std::string& scene) {
    std::ifstream file(std::string(QUOBBLE_REPLAYS_DIR) + "/" + scene + ".replay");
    std::vector<Step> steps;
    bool inScene = false;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        Step step;
        words >> step.command;
        if (step.command == "open") {
            std::string name;
            words >> name;
            inScene = name == scene;
        } else if (inScene && step.command == "wait") {
            int milliseconds = 0;
            words >> milliseconds;
            step.wait = std::chrono::milliseconds{milliseconds};
            steps.push_back(step);
        } else if (inScene && step.command != "expect" && !step.command.empty()) {
            words >> step.position.x >> step.position.y;
            steps.push_back(step);
        }
    }
    if (steps.empty())
        throw std::runtime_error("there is no replay of " + scene);
    return steps;
}

struct LevelFrames {
    Milliseconds longest;
    bool won;
    /// By the process that kept the disk busy, if one did.
    Synced beside;
};

/// Plays the level's replay in real time, with the window at that size and the saves on a disk, and keeps the longest
/// frame from the first touch until the end of the replay, by which time the result board shows its stars. Where
/// `busyDisk`, another process writes and syncs beside the saves all the while, and where `coldMusic`, the music's
/// pages are dropped from the page cache as the level opens, so that what the music reads next comes from the disk.
LevelFrames playLevel(const VirtualDisplay& display, const std::string& scene, PixelSize size, bool busyDisk,
                      bool coldMusic) {
    WindowedGame game(true, folderOnADisk("the stalls"));
    std::optional<BusyDisk> busy;
    if (busyDisk)
        busy.emplace(game.saves->path());
    display.xdotool({"search", "--name", "^Quobble$", "windowsize", "--sync", std::to_string(size.width),
                     std::to_string(size.height)});
    game.runFor(settle);
    if (coldMusic)
        dropFromPageCache(game.host.assets().pathOf(std::string(backgroundSound)));
    game.open(scene);
    // A player comes to a level by taps, whose click lets the sounds be decoded, one a frame, while the level opens.
    // The game opened here has played none yet, so its first touch would start that, and read each sound off the disk.
    game.app.game().sound.playSound(tapSound);
    bool touched = false;
    for (const Step& step : replayOf(scene)) {
        if (step.command == "wait") {
            game.runFor(step.wait);
            continue;
        }
        if (!std::exchange(touched, true))
            game.watchFrames();
        if (step.command == "down" || step.command == "tap")
            game.host.fingerDown(step.position);
        if (step.command == "move")
            game.host.fingerMove(step.position);
        if (step.command == "up" || step.command == "tap")
            game.host.fingerUp(step.position);
    }
    const auto* level = dynamic_cast<const Level*>(game.app.stage().scene());
    return {game.longestFrame, level && level->phase() == Phase::Completed, busy ? busy->stop() : Synced{}};
}

} // namespace

Figures measureStalls(const VirtualDisplay& display, bool busyDisk, bool coldMusic) {
    Figures figures;
    for (const PixelSize size : {PixelSize{960, 640}, PixelSize{1440, 960}}) {
        // Level 2 of each mode.
        std::vector<std::pair<std::string, LevelFrames>> levels;
        Synced beside;
        for (const std::string scene : {"level2", "level2-2", "level2-3"}) {
            const LevelFrames& frames =
                levels.emplace_back(scene, playLevel(display, scene, size, busyDisk, coldMusic)).second;
            beside.mebibytes += frames.beside.mebibytes;
            beside.time += frames.beside.time;
        }
        const auto& [scene, frames] =
            std::ranges::max(levels, {}, [](const auto& level) { return level.second.longest; });
        const bool allWon = std::ranges::all_of(levels, [](const auto& level) { return level.second.won; });
        const std::string disk =
            busyDisk ? fmt::format("; {:.0f} MiB/s synced beside", beside.mebibytesASecond()) : std::string();
        figures.push_back(
            {.what = fmt::format("level 2 of each mode at {} x {}{}{}: longest frame", size.width, size.height,
                                 busyDisk ? ", disk kept busy" : "", coldMusic ? ", music cold" : ""),
             .measured =
                 fmt::format("{:.1f} ms ({}){}{}", frames.longest.count(), scene, allWon ? "" : ", not all won", disk),
             .target = fmt::format("under {} ms", longestLevelFrame.count()),
             .reached = allWon && frames.longest < longestLevelFrame});
    }
    return figures;
}

} // namespace quobble
