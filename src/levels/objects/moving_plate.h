#pragma once

#include "levels/common/level_object.h"

namespace quobble {

enum class Axis { X, Y };

struct PlateMotion {
    Axis axis = Axis::Y;
    /// The plate turns back once its centre is past one of these, so it overshoots each by up to a step.
    float minBound = 0;
    float maxBound = 0;
    /// Pixels a tick. It sets off towards `maxBound`.
    float speed = 0;

    struct Band {
        float left = 0;
        float right = 0;
    };
    /// Makes it a lift: while the devil's x lies strictly inside this band, he makes every move that the plate does.
    std::optional<Band> devilCarryBand;
};

/// A plate, or in the seasons a broom, that slides to and fro during play. It is put in each place rather than driven
/// there, so it shoves what it meets without throwing it. Kinematic, and of the default material.
LevelObject movingPlate(float x, float y, const PlateMotion& motion);

} // namespace quobble
