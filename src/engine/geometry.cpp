/*
 * Supplies the vector and affine arithmetic for placing rectangles and testing points against
 * them. Transforms are built from a pose, chained by multiplication, and undone by inverse.
 */
#include "engine/geometry.h"

#include <cmath>

namespace quobble {
namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

float length(Vec2 vector) {
    return std::hypot(vector.x, vector.y);
}

float angleOf(Vec2 vector) {
    return toDegrees(std::atan2(vector.y, vector.x));
}

Vec2 direction(float degrees) {
    const float radians = toRadians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

Scale lerp(Scale from, Scale to, float share) {
    return {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)};
}

Transform Transform::from(Vec2 position, float rotation, Scale scale) {
    const Vec2 across = direction(rotation);
    // The y axis is the x axis turned by a quarter. At 90 degrees and scale 2, the axes become (0,
    // 2) and (-2, 0).
    return {.xAxis = across * scale.x, .yAxis = Vec2{-across.y, across.x} * scale.y, .origin = position};
}

Transform Transform::operator*(const Transform& inner) const {
    // Axes are directions, so they must not pick up this map's origin; the inner origin is a point
    // and does.
    const Transform linear{.xAxis = xAxis, .yAxis = yAxis};
    return {.xAxis = linear(inner.xAxis), .yAxis = linear(inner.yAxis), .origin = (*this)(inner.origin)};
}

Transform Transform::inverse() const {
    const float factor = 1 / determinant();
    Transform back{.xAxis = Vec2{yAxis.y, -xAxis.y} * factor, .yAxis = Vec2{-yAxis.x, xAxis.x} * factor};
    // The right side is worked out while back's own origin is still zero. For scale 2 and origin
    // (10, 0), it gives (-5, 0).
    back.origin = back(origin) * -1;
    return back;
}

bool Transform::covers(Size rectangle, Vec2 point) const {
    const float area = determinant();
    if (area == 0)
        return false;
    const Vec2 offset = point - origin;
    // Solves for the point's coordinates along the two axes and compares them with the half sides,
    // edges included.
    return std::abs(cross(offset, yAxis) / area) <= rectangle.width / 2 &&
           std::abs(cross(xAxis, offset) / area) <= rectangle.height / 2;
}

} // namespace quobble
