#pragma once

#include <concepts>
#include <numbers>

// Lengths are content pixels and y grows downward. Angles are degrees, clockwise, unless named as radians.
namespace quobble {

template <class T>
concept Number = std::integral<T> || std::floating_point<T>;

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(Number auto across, Number auto down) : x(static_cast<float>(across)), y(static_cast<float>(down)) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Size&) const = default;
};

/// Factors on width and height. One number stands for both.
struct Scale {
    float x;
    float y;

    constexpr Scale(Number auto both) : Scale(both, both) {} // NOLINT(google-explicit-constructor)
    constexpr Scale(Number auto across, Number auto down)
        : x(static_cast<float>(across)), y(static_cast<float>(down)) {}

    constexpr bool operator==(const Scale&) const = default;
};

/// Every scene draws into this frame, and the host shows it as large as the window allows, in its own proportions.
inline constexpr Size frameSize{480, 320};
inline constexpr Vec2 frameCentre{frameSize.width / 2, frameSize.height / 2};

constexpr float toRadians(float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180);
}

constexpr float toDegrees(float radians) {
    return radians * (180 / std::numbers::pi_v<float>);
}

float length(Vec2 vector);
/// The direction of a vector: 0 points right, 90 down.
float angleOf(Vec2 vector);
/// The unit vector that points at `degrees`.
Vec2 direction(float degrees);

Scale lerp(Scale from, Scale to, float share);

/// An affine map, given by where it sends the two unit axes and the origin.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    /// Scales, then turns, then moves.
    static Transform from(Vec2 position, float rotation, Scale scale);

    constexpr Vec2 operator()(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    constexpr bool operator==(const Transform&) const = default;
    /// The map that applies `inner` first and this one after it.
    Transform operator*(const Transform& inner) const;
    /// The factor by which it changes areas; negative when it mirrors.
    constexpr float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    /// The determinant must not be zero.
    Transform inverse() const;
    /// Whether the image of a rectangle centred on the origin holds `point`.
    bool covers(Size rectangle, Vec2 point) const;
};

} // namespace quobble
