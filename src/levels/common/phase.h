#pragma once

namespace quobble {

/// Where an attempt stands. Handlers stay attached for the whole level and consult this.
enum class Phase {
    /// Built but not begun: a level with instructions waits here for the player's tap.
    Overlay,
    Playing,
    Paused,
    Completed,
    Failed,
};

/// Neither paused nor over.
constexpr bool isLive(Phase phase) {
    return phase == Phase::Overlay || phase == Phase::Playing;
}

constexpr bool hasEnded(Phase phase) {
    return phase == Phase::Completed || phase == Phase::Failed;
}

} // namespace quobble
