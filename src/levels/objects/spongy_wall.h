#pragma once

#include "levels/common/level_object.h"

namespace quobble {

struct Sponge {
    /// The force above which a heavy ball is heard to hit it.
    float metalBallSoundForce = 4;
};

/// A fixed block that soaks up a ball's sideways speed and lets it only fall.
LevelObject spongyWall(float x, float y, Sponge sponge = {});

} // namespace quobble
