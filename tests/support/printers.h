#pragma once

#include "engine/geometry.h"

#include <gmock/gmock.h>

#include <ostream>

// How the engine's values read in a failed test, and how to compare them loosely.
namespace quobble {

inline std::ostream& operator<<(std::ostream& stream, Vec2 vector) {
    return stream << '(' << vector.x << ", " << vector.y << ')';
}

inline std::ostream& operator<<(std::ostream& stream, Size size) {
    return stream << size.width << " x " << size.height;
}

inline testing::Matcher<Vec2> isNear(Vec2 point, float tolerance = 0.01F) {
    return testing::AllOf(testing::Field("x", &Vec2::x, testing::FloatNear(point.x, tolerance)),
                          testing::Field("y", &Vec2::y, testing::FloatNear(point.y, tolerance)));
}

} // namespace quobble
