#pragma once

#include "support/level_test.h"

namespace quobble {

/// Plays the wins in tests/replays. After a change to a level or to the physics, `quobble-solve` finds them again.
class ReplayTest : public LevelTest {
protected:
    /// Plays the replay of the level that has just been built, however it was reached, and expects three stars from
    /// plain balls within the bonus shot limit.
    void winByReplay();
};

} // namespace quobble
