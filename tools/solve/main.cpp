/*
 * Looks for a winning replay of each level and keeps the best in a directory, one file per level.
 * `solve` does one level: it tries the replay on disk, searches until there is a win, polishes
 * that win for sturdiness, and writes the file only if its text changes. `main` hands the levels
 * out to a number of jobs and reports how many failed. Each level has a player and a search of its
 * own, and the options are only read while the jobs run.
 */
#include "core/saves/safe_file.h"
#include "solve/search.h"
#include "solve/workers.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <fstream>
#include <iostream>
#include <thread>

namespace quobble {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

struct Options {
    std::vector<std::string> scenes = App::levelSceneNames();
    std::filesystem::path replays = "tests/replays";
    // `hardware_concurrency` may return 0 when the number is unknown, and there must be at least
    // one job.
    unsigned jobs = std::max(std::thread::hardware_concurrency(), 1U);
    double searchSeconds = 300;
    double polishSeconds = 20;
    bool polishKept = false;
    std::uint64_t seed = 1;
};

/// Empty when there is no such file.
std::string contentOf(const std::filesystem::path& file) {
    std::ostringstream content;
    // A file that can't be opened yields no characters, so `content` merely stays empty.
    content << std::ifstream(file).rdbuf();
    return content.str();
}

// The condition is tested before the first step, so a search that is already done costs nothing.
// The time is checked only between steps, so the last one may run past the limit.
void searchUntil(Search& search, const std::function<bool()>& isDone, double limit) {
    for (const auto end = Clock::now() + Seconds{limit}; !isDone() && Clock::now() < end;)
        search.step();
}

std::string describe(const std::optional<Win>& win, std::size_t bonusShotLimit) {
    if (!win)
        return "NOT WON";
    // With 18 slips of which 4 are fatal, this says that 14 of 18 slips win.
    return fmt::format("{} of {} shots, {:2} of {:2} slips win", win->outcome.plan.size(), bonusShotLimit,
                       win->slips - win->fatalSlips, win->slips);
}

bool solve(const std::string& scene, const Options& options) {
    const auto start = Clock::now();
    const std::filesystem::path file = options.replays / (scene + ".replay");
    Player player(scene);
    Search search(player, options.seed);
    // A reference, so it shows each better win as the search goes on.
    const std::optional<Win>& best = search.best();

    // Even a replay that has ceased to win is a good place to start.
    const std::string before = contentOf(file);
    search.consider(player.planOf(before));
    // A copy, unlike `best`: it holds what the replay on disk achieved before the search moves on,
    // and is empty if that replay no longer wins.
    const std::optional<Win> kept = best;
    searchUntil(
        search, [&] { return best.has_value(); }, options.searchSeconds);
    // A win found just now is always polished, a kept one only on request. The polish ends early
    // once no slip loses.
    if (best && (!kept || options.polishKept))
        searchUntil(
            search, [&] { return best->fatalSlips == 0; }, options.polishSeconds);

    // A replay that still wins gives way only to one that forgives more slips, not to any other that is as good.
    const std::optional<Win>& chosen = kept && best->fatalSlips >= kept->fatalSlips ? kept : best;
    // With equal fatal slips, say 5 and 5, the kept win is chosen; with 4 against 5 the new one
    // replaces it. Without any win there is no replay, and the file stays as it was.
    const std::optional<std::string> replay = chosen ? std::optional{player.replayOf(chosen->outcome)} : std::nullopt;
    // Compares the text, so an unchanged replay isn't written again.
    const bool isNews = replay && *replay != before;
    if (isNews)
        replaceFile(file, *replay);
    // The line is formatted whole and then put out in one insertion, as several levels may be in
    // work at once.
    std::cout << fmt::format("{:14} {:34} {:7} {:6} attempts in {:.1f} s\n", scene,
                             describe(chosen, player.bonusShotLimit()), isNews ? "written" : "", player.attempts(),
                             Seconds{Clock::now() - start}.count());
    // What is on the disk, since a failed write only says so.
    return replay && *replay == contentOf(file);
}

} // namespace
} // namespace quobble

int main(int argc, char** argv) try {
    quobble::Options options;
    CLI::App commandLine("Finds a three-star replay for each level that lacks one, by playing the game.\n"
                         "It tells how many slips, the plays that are one pixel off in one place, win too.");
    commandLine.add_option("scenes", options.scenes, "The levels, such as level7 or level7-2; all if left out");
    // Applies only to options added after it, so the help shows their defaults but not the long
    // list of scenes above.
    commandLine.option_defaults()->always_capture_default();
    commandLine.add_option("--replays", options.replays, "The directory of replays");
    commandLine.add_option("-j,--jobs", options.jobs, "Levels to work on at once")->check(CLI::PositiveNumber);
    commandLine.add_option("--search", options.searchSeconds, "Seconds to look for a level's first win");
    commandLine.add_option("--polish", options.polishSeconds, "Seconds more to look for one that no slip loses");
    commandLine.add_flag("--polish-kept", options.polishKept,
                         "Polish the replays that still win as well, keeping each unless a sturdier one turns up");
    commandLine.add_option("--seed", options.seed, "The seed of the search; the game's own stays as it is");
    CLI11_PARSE(commandLine, argc, argv);

    // Checked before any search, which can take minutes for each level and would have nowhere to
    // put its result.
    if (!std::filesystem::is_directory(options.replays))
        throw std::runtime_error("there is no directory " + options.replays.string());
    const int failures = quobble::countFailures(options.scenes, options.jobs,
                                                [&](const std::string& scene) { return solve(scene, options); });
    // `ssize` is signed, as `failures` is, so the difference is too: 20 scenes with 3 failures
    // give `17 of 20`.
    std::cout << std::ssize(options.scenes) - failures << " of " << options.scenes.size() << " levels have a replay\n";
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "quobble-solve: " << error.what() << '\n';
    return EXIT_FAILURE;
}
