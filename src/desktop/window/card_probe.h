#pragma once

#include "engine/regular_file.h"

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

namespace quobble {

/// A short-lived copy of the game that opens OpenGL on the display and says what its driver calls itself. Asked while
/// the window opens, it keeps a driver that only emulates a card out of the game, which would otherwise load it to
/// learn its name: such a driver holds tens of megabytes, and starting it holds the first frame back.
class CardProbe {
public:
    /// Starts `program`, which answers as `answerCardProbe` does.
    explicit CardProbe(const std::filesystem::path& program);
    CardProbe(const CardProbe&) = delete;
    CardProbe& operator=(const CardProbe&) = delete;
    ~CardProbe();

    /// The driver's name, waiting for the copy if it must. Nothing where the copy could not be started, could not open
    /// OpenGL, or took too long. Call it once.
    std::optional<std::string> driverName();

    /// A copy of this program, where it answers as the game does once `answerCardProbe` has run. Nothing in a program
    /// that doesn't, whose copy would do all that it always does and start copies of its own, nor where the program
    /// cannot be found.
    static std::optional<CardProbe> ofThisProgram();

    /// Whether a probe is worth its time here: under a hypervisor, where a card is most often emulated. Elsewhere a
    /// card is real, and the copy would only hold the window back.
    static bool isWorthwhile();

private:
    pid_t process_ = 0;
    /// Of the pipe that the copy answers into.
    FileDescriptor output_;
};

/// Whether the X display that the window opens on lets OpenGL draw with a card: through DRI, by which the drivers of a
/// render node reach it. A display that lacks it, such as a virtual one, or a server with no card to share, has the
/// drivers emulate one, and no probe need ask. True where the display cannot be asked: not on X, or not reached.
bool displayMayShareACard();

/// In a copy that a probe started, this says the driver's name on the standard output and ends the process. In the
/// game itself it returns at once, and from then on the game may be copied to ask.
void answerCardProbe();

} // namespace quobble
