#pragma once

#include "engine/geometry.h"

#include <box2d/box2d.h>

// For the engine's physics sources only.
namespace quobble {

inline constexpr float pixelsPerMetre = 30;

inline b2Vec2 toMetres(Vec2 pixels) {
    return {pixels.x / pixelsPerMetre, pixels.y / pixelsPerMetre};
}

inline Vec2 toPixels(b2Vec2 metres) {
    return {metres.x * pixelsPerMetre, metres.y * pixelsPerMetre};
}

} // namespace quobble
