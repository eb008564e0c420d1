#pragma once

#include <chrono>

namespace quobble {

/// While it lives, SIGINT, SIGTERM and SIGHUP ask the game to end, which the window does between two frames, as it does
/// for Escape. Whatever holds the game up past a few seconds after that, such as a sound card that never answers, the
/// signal then ends it at once, as it ends a program that doesn't hear it. A signal that the game was started to
/// ignore, as `nohup` has it, stays ignored. One lives at a time.
class PoliteEnd {
public:
    static constexpr std::chrono::seconds grace{3};

    PoliteEnd();
    PoliteEnd(const PoliteEnd&) = delete;
    PoliteEnd& operator=(const PoliteEnd&) = delete;
    ~PoliteEnd();

    static bool isAsked();
};

} // namespace quobble
