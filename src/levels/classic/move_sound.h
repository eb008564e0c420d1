#pragma once

#include "core/game.h"

#include <utility>

namespace quobble {

/// The rattle of a cannon that is being dragged.
class MoveSound {
public:
    explicit MoveSound(Game& game) : game_(game) {}

    /// Starts it, once for each stay of the finger within the cannon's reach.
    void keepUp() {
        if (!std::exchange(started_, true))
            channel_ = game_.sound.playSound(cannonMoveSound, Audio::forever);
    }

    /// Silences it for the rest of this stay.
    void silence() {
        // The channel is forgotten, since the next effect may get it.
        if (const std::optional<int> channel = std::exchange(channel_, std::nullopt))
            game_.platform().audio.stop(*channel);
    }

    /// The finger has left.
    void end() {
        silence();
        started_ = false;
    }

private:
    Game& game_;
    bool started_ = false;
    std::optional<int> channel_;
};

} // namespace quobble
