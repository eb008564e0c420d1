#include "desktop/graphics/bitmap.h"
#include "desktop/window/card_probe.h"
#include "disk.h"
#include "figures.h"
#include "support/virtual_display.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <iostream>

namespace quobble {
namespace {

/// The windows of this process and of those it starts go to the display, and their sound is mixed but not heard.
void playOn(const VirtualDisplay& display) {
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The display has no graphics card, whatever the machine has.
    setenv("QUOBBLE_RENDERER", "software", 0);
}

void print(const Figure& figure) {
    std::cout << fmt::format("{:<48} {:<44} {:<14} {}", figure.what, figure.measured, figure.target,
                             figure.reached ? "ok" : "MISSED")
              << std::endl;
}

} // namespace
} // namespace quobble

int main(int argc, char** argv) try {
    using namespace quobble;

    // The game's heap, as its own start sets it, before any thread exists.
    prepareHeapForPictures();
    // The game that it runs in its own process may ask a copy of it about the card, as the game asks one of itself.
    answerCardProbe();
    // Made once the command line is read: a process that watches the title is on its parent's display.
    std::optional<VirtualDisplay> display;
    std::optional<std::string> before;
    bool quietDisk = false;
    bool coldMusic = false;
    // Memory comes first, before the others have left anything in this process.
    const std::vector<std::pair<std::string, std::function<Figures()>>> measurements{
        {"memory", measureMemory},
        {"tick", measureTick},
        {"pictures", measurePictures},
        {"table", measureTable},
        {"pages", measureTablePages},
        {"building", measureBuilding},
        {"drawing", measureDrawing},
        {"stalls", [&] { return measureStalls(*display, !quietDisk, coldMusic); }},
        {"minimised", [&] { return measureMinimised(*display); }},
        {"lap", [&] { return measureMusicLap(*display); }},
        {"title", [&] { return measureTitle(*display, before); }},
    };

    std::vector<std::string> chosen;
    CLI::App commandLine("Measures Quobble's speed and memory, and fails if a figure misses its target.");
    commandLine.add_option("measurements", chosen, "Take only these")->check(CLI::IsMember(measurements));
    commandLine.add_option("--before", before, "Measure this earlier build of the game at the title as well")
        ->check(CLI::ExistingFile);
    commandLine.add_flag("--quiet-disk", quietDisk, "Measure the stalls without another program keeping the disk busy");
    commandLine.add_flag("--cold-music", coldMusic,
                         "Measure the stalls with the music's pages dropped from the page cache as each level opens");
    bool watchingTheTitle = false;
    commandLine.add_flag("--watch-title", watchingTheTitle, "Watch the title of a new game, and print what it did")
        ->group("");
    std::optional<std::filesystem::path> keptBusy;
    commandLine.add_option("--keep-disk-busy", keptBusy, "Write and sync a file in this folder until told to stop")
        ->group("");
    CLI11_PARSE(commandLine, argc, argv);
    if (keptBusy) {
        keepTheDiskBusy(*keptBusy);
        return EXIT_SUCCESS;
    }
    if (watchingTheTitle) {
        const TitleFrames frames = watchTheTitle();
        std::cout << fmt::format("{} {} {} {}\n", frames.run, frames.painted, frames.needed, frames.longest.count());
        return EXIT_SUCCESS;
    }
    playOn(display.emplace());

    bool allReached = true;
    for (const auto& [name, measure] : measurements) {
        if (!chosen.empty() && std::ranges::find(chosen, name) == chosen.end())
            continue;
        for (const Figure& figure : measure()) {
            print(figure);
            allReached = allReached && figure.reached;
        }
    }
    return allReached ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "quobble-bench: " << error.what() << '\n';
    return EXIT_FAILURE;
}
