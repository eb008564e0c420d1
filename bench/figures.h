#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quobble {

class VirtualDisplay;

/// One line of the report.
struct Figure {
    std::string what;
    std::string measured;
    std::string target;
    bool reached = false;
};

using Figures = std::vector<Figure>;
using Stopwatch = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Without a window.
Figures measureTick();
/// The game's own reader of its PNG files beside the image library.
Figures measurePictures();
/// A start's and a finish's writes of the table of results, on a disk, beside the peer's that keeps the table open.
Figures measureTable();
/// The game's own reading of a large table's pages, beside SQLite's reading of its rows.
Figures measureTablePages();

// In a real window of this process, on the display that `DISPLAY` names.
Figures measureBuilding();
Figures measureDrawing();
Figures measureMemory();

/// Of the title's first seconds, from its first frame.
struct TitleFrames {
    // A second's worth, on average.
    double run = 0;
    double painted = 0;
    /// The refreshes in which something on the screen had come a whole pixel from where it was last painted.
    double needed = 0;
    Milliseconds longest{};
};

/// In this process, which must have shown no window yet.
TitleFrames watchTheTitle();
/// In a new process of this program, which `watchTheTitle` and prints what it finds.
TitleFrames runTheTitle();

// Of the real program.
Figures measureMinimised(const VirtualDisplay& display);
/// Its resident memory at the title over a whole lap of the music.
Figures measureMusicLap(const VirtualDisplay& display);
/// The longest frame of a level, from the first touch to the stars of its result board, in windows of two sizes, with
/// the saves on a disk, which another process keeps busy where `busyDisk`, and the music's pages dropped from the page
/// cache as each level opens where `coldMusic`.
Figures measureStalls(const VirtualDisplay& display, bool busyDisk, bool coldMusic);
/// Beside the peer's, and an earlier build's if there is one.
Figures measureTitle(const VirtualDisplay& display, const std::optional<std::string>& before);

} // namespace quobble
