#pragma once

#include "engine/log.h"

#include <cstdint>

namespace quobble {

/// Keeps stderr shut while it lives. The system's sound and display libraries list every device they try in vain, which
/// would bury the game's one line about it. What the game says meanwhile, on any thread, is said once it ends. Two that
/// overlap, on two threads, keep it shut until both have ended.
class Hush {
public:
    Hush();
    Hush(const Hush&) = delete;
    Hush& operator=(const Hush&) = delete;
    ~Hush();

private:
    /// Made first and ended last, so that nothing is said while stderr leads nowhere.
    HeldProblems held_;
};

/// Keeps one part of SDL, such as `SDL_INIT_VIDEO`, running while it lives.
class SdlPart {
public:
    explicit SdlPart(std::uint32_t part);
    SdlPart(const SdlPart&) = delete;
    SdlPart& operator=(const SdlPart&) = delete;
    ~SdlPart();

    bool isRunning() const { return running_; }

private:
    std::uint32_t part_;
    bool running_ = false;
};

} // namespace quobble
