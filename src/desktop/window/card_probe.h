#pragma once

#include "desktop/child_process.h"
#include "desktop/window/sdl_start.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quobble {

/// A short-lived copy of the game that opens OpenGL on the display and says what its driver calls itself. Asked while
/// the window opens, it keeps a driver that only emulates a card out of the game, which would otherwise load it to
/// learn its name: such a driver holds tens of megabytes, and starting it holds the first frame back.
class CardProbe {
public:
    /// Starts `program`, which answers as `answerCardProbe` does, where SDL's video finds a display. The video runs
    /// while this lives, for the window to go on with.
    explicit CardProbe(const std::filesystem::path& program);
    CardProbe(const CardProbe&) = delete;
    CardProbe& operator=(const CardProbe&) = delete;
    ~CardProbe();

    /// The driver's name, waiting for the copy if it must. Nothing where the copy was not started, could not open
    /// OpenGL, or took too long. Then the copy and all that it started are ended. Call it once.
    std::optional<std::string> driverName();

    /// A copy of this program, where it answers as the game does once `answerCardProbe` has run. Nothing in a program
    /// that doesn't, whose copy would do all that it always does and start copies of its own, nor where the program
    /// cannot be found.
    static std::optional<CardProbe> ofThisProgram();

    /// Whether a probe is worth its time here: under a hypervisor, where a card is most often emulated. Elsewhere a
    /// card is real, and the copy would only hold the window back.
    static bool isWorthwhile();

private:
    SdlPart video_;
    std::optional<ChildProcess> copy_;
};

/// Whether the X display that the window opens on lets OpenGL draw with a card: through DRI, by which the drivers of a
/// render node reach it. A display that lacks it, such as a virtual one, or a server with no card to share, has the
/// drivers emulate one, and no probe need ask. True where the display cannot be asked: not on X, or not reached.
bool displayMayShareACard();

/// In a copy that a probe started, this says the driver's name on the standard output and ends the process, and ends it
/// sooner if the game that asked ends first. In the game itself it returns at once, and from then on the game may be
/// copied to ask.
void answerCardProbe();

} // namespace quobble
