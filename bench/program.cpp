#include "figures.h"
#include "support/virtual_display.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <thread>

// The method. The title screen is where a player starts and sits longest, so its figures are set beside those of a
// peer: Numpty Physics, a lean physics puzzle game of the same size class that the Debian package numptyphysics
// installs (bench/packages.txt), and that is no part of the game. Each round launches the game, the peer and, when
// asked, an earlier build of the game, one after the other on the same virtual display, so that a busy machine weighs
// on all alike; the figures are the medians over the rounds.
// - Launch to first frame: from starting the program until the middle of the display is no longer black.
// - Resident memory: VmRSS, 5 s after the launch, with the title on show.
// - Processor: user and system time of all the program's threads over the 10 s after that, as a share of one core.
//   The game is also launched with its window made 1440 x 960 by xdotool at once, in the same rounds, and its figure
//   there is set beside that at 960 x 640: it should grow no faster than the window's pixels.
// - Frames painted: in a new process of the bench, which has loaded no library yet, the title as a launch shows it,
//   over the 10 s from its first frame: the frames that it paints a second, beside those that its motion needs. Every
//   frame is drawn again on a canvas that only notes where each thing lies, and a refresh needs a paint when something
//   has come a whole pixel from where the last such frame had it, or has come, gone or changed its look. A frame that
//   took several refreshes needs as many paints as the whole pixels that the fastest thing moved, up to that many.
// - Longest frame at the title: in the same process and seconds, the longest time from the end of one frame to the end
//   of the next, all of which the screen stands still.
// - Longest frame in a level (`stalls`, in this process): the same, in level 2 played in real time by its replay in
//   tests/replays, with the bench's own touches at the replay's times, from the first touch to the end of the replay,
//   when the result shows its stars; once in a window of 960 x 640 and once in one that xdotool makes 1440 x 960. The
//   saves are on a disk, found as the table's benchmark finds its folder, and while each level plays, from before the
//   game opens it, another process of the bench keeps that disk busy beside them: over and over, it writes a file of
//   64 MiB anew in the saves' folder and fdatasyncs it, as a download or a build beside the game would, and the figure
//   says how much it synced a second. `--quiet-disk` measures the same without it, and `--cold-music` drops the music's
//   pages from the page cache as each level opens, so that what the music reads as the level plays comes from the disk.
// - Resident memory over a lap of the music (`lap`): VmRSS of the real program at the title, 5 s after the launch and
//   then each second for as long as the music takes to come round, and a few seconds more.

namespace quobble {
namespace {

using namespace std::chrono_literals;

constexpr double mostPercentMinimised = 1;
constexpr int rounds = 5;
constexpr auto settled = 5s;
constexpr auto watched = 10s;
constexpr double mostTimesThePeersProcessor = 4;
constexpr double mostTimesThePeersMemory = 2;
constexpr PixelSize largerWindow{1440, 960};
/// That of the music, which plays at the title, and a few seconds over.
constexpr auto musicLap = 81s + 4s;
/// What the memory may wander by, as the title's pictures come and go, and the allocator keeps or gives back.
constexpr double mostMebibytesOverALap = 0.5;
/// Of the frames that the motion needs, which the game's own rule of a whole pixel would paint all of, so this leaves
/// room only for the timer's slack at the edge of a refresh.
constexpr double leastShareOfTheMotion = 0.95;
constexpr Milliseconds longestTitleFrame{250};
const char* const peer = "/usr/games/numptyphysics";

bool isBlank(const VirtualDisplay& display) {
    constexpr Pixel colourBits = 0xffffff;
    const PixelSize size = VirtualDisplay::size;
    return (display.row(size.height / 2)[size.width / 2] & colourBits) == 0;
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

/// That of all its threads.
std::chrono::nanoseconds processorTime(pid_t process) {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("cannot read the processor time of a program");
    return std::chrono::seconds{time.tv_sec} + std::chrono::nanoseconds{time.tv_nsec};
}

struct Launch {
    Milliseconds firstFrame;
    double mebibytes;
    double percentOfACore;
};

double residentMebibytes(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(line.find_first_of("0123456789"))) / 1024;
    }
    throw std::runtime_error("cannot read the resident memory of a program");
}

/// Each program on new saves, and with a home of its own, which the peer keeps its state in. The game's window is made
/// that size, where one is given, as soon as it shows.
Launch launch(const VirtualDisplay& display, const std::string& program,
              std::optional<PixelSize> window = std::nullopt) {
    if (!eventually([&] { return isBlank(display); }))
        throw std::runtime_error("the last window is still on the display");
    const TemporaryDirectory home;
    const auto start = Stopwatch::now();
    std::vector<std::string> command{"HOME=" + home.path().string(), program};
    if (program != peer)
        command.insert(command.end(), {"--data-dir", home.path() / "saves"});
    Process process(command);
    while (isBlank(display)) {
        if (!process.isRunning())
            throw std::runtime_error(program + " did not start: " + process.errors());
        std::this_thread::sleep_for(1ms);
    }
    const Milliseconds firstFrame = Stopwatch::now() - start;
    if (window) {
        display.xdotool({"search", "--name", "^Quobble$", "windowsize", "--sync", std::to_string(window->width),
                         std::to_string(window->height)});
    }
    std::this_thread::sleep_until(start + settled);
    const double mebibytes = residentMebibytes(process.id());
    const auto before = processorTime(process.id());
    std::this_thread::sleep_for(watched);
    const double percent = 100 * Milliseconds(processorTime(process.id()) - before) / watched;
    return {firstFrame, mebibytes, percent};
}

template <class T>
T median(std::vector<T> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

struct Medians {
    double firstFrame;
    double mebibytes;
    double percent;
};

Medians mediansOf(const std::vector<Launch>& launches) {
    std::vector<double> frames;
    std::vector<double> mebibytes;
    std::vector<double> percents;
    for (const Launch& each : launches) {
        frames.push_back(each.firstFrame.count());
        mebibytes.push_back(each.mebibytes);
        percents.push_back(each.percentOfACore);
    }
    return {median(frames), median(mebibytes), median(percents)};
}

} // namespace

Figures measureMinimised(const VirtualDisplay& display) {
    const RunningGame game(display);
    // Until the menu is up and its music plays.
    std::this_thread::sleep_for(2s);
    // Without a window manager, unmapping is what there is of minimising.
    display.xdotool({"search", "--name", "^Quobble$", "windowunmap", "--sync"});
    std::this_thread::sleep_for(1s);

    constexpr auto watched = 10s;
    const auto before = processorTime(game.process.id());
    std::this_thread::sleep_for(watched);
    const double percent = 100 * Milliseconds(processorTime(game.process.id()) - before) / watched;
    return {{.what = "processor use while minimised",
             .measured = fmt::format("{:.2f} % of a core", percent),
             .target = fmt::format("under {} %", mostPercentMinimised),
             .reached = percent < mostPercentMinimised}};
}

Figures measureMusicLap(const VirtualDisplay& display) {
    const RunningGame game(display);
    std::this_thread::sleep_for(settled);
    const double first = residentMebibytes(game.process.id());
    double most = first;
    const auto end = Stopwatch::now() + musicLap;
    while (Stopwatch::now() < end) {
        std::this_thread::sleep_for(1s);
        most = std::max(most, residentMebibytes(game.process.id()));
    }
    const double last = residentMebibytes(game.process.id());
    return {{.what = fmt::format("title: resident memory over {} s of music", musicLap.count()),
             .measured = fmt::format("{:.1f} MiB, then {:.1f} MiB (at most {:.1f})", first, last, most),
             .target = fmt::format("{} MiB more", mostMebibytesOverALap),
             .reached = most <= first + mostMebibytesOverALap}};
}

Figures measureTitle(const VirtualDisplay& display, const std::optional<std::string>& before) {
    std::vector<std::string> programs{builtProgram("quobble"), peer};
    if (before)
        programs.push_back(*before);
    std::vector<std::vector<Launch>> launches(programs.size());
    std::vector<Launch> larger;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t program = 0; program < programs.size(); ++program)
            launches[program].push_back(launch(display, programs[program]));
        larger.push_back(launch(display, programs[0], largerWindow));
    }
    const Medians game = mediansOf(launches[0]);
    const Medians inTheLarger = mediansOf(larger);
    const double morePixels =
        static_cast<double>(largerWindow.area()) / static_cast<double>(VirtualDisplay::size.area());
    const Medians yardstick = mediansOf(launches[1]);
    const Medians earlier = before ? mediansOf(launches[2]) : Medians{};
    const auto beside = [&](double Medians::*figure, std::string_view unit, int decimals) {
        const std::string rest =
            before ? fmt::format("; before {:.{}f}{}", earlier.*figure, decimals, unit) : std::string();
        return fmt::format("{:.{}f}{} (peer {:.{}f}{}, {:.2f}x{})", game.*figure, decimals, unit, yardstick.*figure,
                           decimals, unit, game.*figure / yardstick.*figure, rest);
    };

    const TitleFrames frames = runTheTitle();
    return {{.what = fmt::format("title: processor, median of {} launches", rounds),
             .measured = beside(&Medians::percent, " %", 1),
             .target = fmt::format("{}x the peer", mostTimesThePeersProcessor),
             .reached = game.percent <= mostTimesThePeersProcessor * yardstick.percent},
            {.what = fmt::format("title at {} x {}: processor", largerWindow.width, largerWindow.height),
             .measured = fmt::format("{:.1f} % ({:.2f}x that at {} x {})", inTheLarger.percent,
                                     inTheLarger.percent / game.percent, VirtualDisplay::size.width,
                                     VirtualDisplay::size.height),
             .target = fmt::format("{:.2f}x, as the pixels", morePixels),
             .reached = inTheLarger.percent <= morePixels * game.percent},
            {.what = "title: frames painted, a second",
             .measured = fmt::format("{:.1f} painted ({:.1f} run)", frames.painted, frames.run),
             .target = fmt::format("{:.1f}, as moves", frames.needed),
             .reached = frames.painted >= leastShareOfTheMotion * frames.needed},
            {.what = fmt::format("title: longest frame in its first {} s", watched.count()),
             .measured = fmt::format("{:.1f} ms", frames.longest.count()),
             .target = fmt::format("under {} ms", longestTitleFrame.count()),
             .reached = frames.longest < longestTitleFrame},
            {.what = fmt::format("title: resident memory after {} s", settled.count()),
             .measured = beside(&Medians::mebibytes, " MiB", 1),
             .target = fmt::format("{}x the peer", mostTimesThePeersMemory),
             .reached = game.mebibytes <= mostTimesThePeersMemory * yardstick.mebibytes},
            {.what = "title: launch to first frame",
             .measured = beside(&Medians::firstFrame, " ms", 0),
             .target = "the peer's",
             .reached = game.firstFrame <= yardstick.firstFrame}};
}

} // namespace quobble
