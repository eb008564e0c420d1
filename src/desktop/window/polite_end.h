#pragma once

#include <chrono>
#include <filesystem>

namespace quobble {

/// While it lives, SIGINT, SIGTERM and SIGHUP ask the game to end, which the window does between two frames, as it does
/// for Escape. Whatever holds the game up for a few seconds after that, such as a sound card that never answers, the
/// signal then ends it, as it ends a program that doesn't hear it. Those seconds run only while no disk work is under
/// way: a write of a save or a use of the table goes to its end, however slow the disk. Where it ends the game before
/// the quit has made its last writes, it says so in one line on stderr, which names the saves' folder. A second SIGINT,
/// as from a player who presses Ctrl-C again, ends the game at once, write or not, and says the same. A signal that
/// the game was started to ignore, as `nohup` has it, stays ignored. One lives at a time.
class PoliteEnd {
public:
    /// Of the time that the game spends on anything but the disk.
    static constexpr std::chrono::seconds grace{3};

    explicit PoliteEnd(const std::filesystem::path& saves);
    PoliteEnd(const PoliteEnd&) = delete;
    PoliteEnd& operator=(const PoliteEnd&) = delete;
    ~PoliteEnd();

    static bool isAsked();
    /// Once the quit has made its last writes, and said what it couldn't keep: an end after that has nothing to say,
    /// and where the quit kept everything, it is a success, as only the sound card or the like holds the game up.
    static void quitHasWritten(bool keptAll);
};

} // namespace quobble
