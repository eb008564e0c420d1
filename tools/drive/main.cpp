/*
 * Reads the options, sets up a driver and its host, and plays a script from a file or standard
 * input. Seed, network, clock and settings are all set before the launch, so the game starts with
 * them. The exit status is a failure if anything throws or if the game reports at its quit that it
 * couldn't keep some progress.
 */
#include "drive/script.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

namespace quobble {
namespace {

struct Options {
    std::optional<std::string> dataDirectory;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> now;
    bool offline = false;
    std::optional<std::string> script;
};

/// Says whether the game kept all of its progress.
bool drive(const Options& options) {
    std::ifstream file;
    if (options.script) {
        file.open(*options.script);
        // On some platforms a directory opens as a stream without an error and then reads as
        // empty, which would pass for a script with no commands.
        if (!file || std::filesystem::is_directory(*options.script))
            throw std::runtime_error("cannot read " + *options.script);
    }

    Driver driver(options.dataDirectory);
    driver.settings = Settings::fromEnvironment();
    HeadlessHost& host = driver.host();
    // Without the option the host keeps its own default seed.
    host.seed = options.seed.value_or(host.seed);
    host.network.online = !options.offline;
    if (options.now)
        host.setClock(parseLocalTime(*options.now));

    driver.launch();
    runScript(driver, options.script ? file : std::cin, std::cout);
    // Must come before the return, since quitting is what fills in `lostAtQuit`.
    driver.quit();
    return !driver.lostAtQuit();
}

} // namespace
} // namespace quobble

int main(int argc, char** argv) try {
    quobble::Options options;
    CLI::App commandLine("Plays Quobble from a script, without a window, on a simulated clock.");
    commandLine.add_option("--data-dir", options.dataDirectory, "Keep the saves here, not in a temporary directory");
    commandLine.add_option("--seed", options.seed, "The seed of every scene's random draws");
    commandLine.add_option("--now", options.now, "Start the clock at this local time, \"YYYY-MM-DD hh:mm:ss\"");
    commandLine.add_flag("--offline", options.offline, "Tell the game that there is no network");
    commandLine.add_option("script", options.script, "The commands, one a line; standard input if left out");
    CLI11_PARSE(commandLine, argc, argv);

    return quobble::drive(options) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "quobble-drive: " << error.what() << '\n';
    return EXIT_FAILURE;
}
