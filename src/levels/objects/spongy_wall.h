#pragma once

#include "levels/common/level_object.h"

namespace quobble {

struct Sponge {
    /// The force above which a heavy ball is heard to hit it.
    float metalBallSoundForce = 4;
    /// Otherwise it is a plain block once the level is won or lost.
    bool worksAfterEnd = false;
};

/// A fixed block that soaks up a ball's sideways speed and lets it only fall.
LevelObject spongyWall(float x, float y, Sponge sponge = {});

} // namespace quobble
