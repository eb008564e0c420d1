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

    /// Whether a probe is worth its time here: under a hypervisor, where a card is most often emulated. Elsewhere a
    /// card is real, and the copy would only hold the window back.
    static bool isWorthwhile();

private:
    pid_t process_ = 0;
    /// Of the pipe that the copy answers into.
    FileDescriptor output_;
};

/// In a copy that a probe started, this says the driver's name on the standard output and ends the process. In the
/// game itself it returns at once.
void answerCardProbe();

} // namespace quobble
