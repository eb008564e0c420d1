#pragma once

#include "engine/canvas.h"

namespace quobble {

/// The six classic episodes and the coming-soon card.
inline constexpr int totalStage = 7;
/// The number of classic levels.
inline constexpr int totalLevel = 110;
inline constexpr int levelsPerStage = 20;

/// The episode after this level opens only with more than `starGateStars` stars.
inline constexpr int starGateLevel = 60;
inline constexpr int starGateStars = 100;
/// The most that a completion earns.
inline constexpr int starsPerLevel = 3;

/// Whether bubbles rise in the classic levels.
inline constexpr bool bubbleAnim = true;
/// How far up and left of the finger the aim marker stands, in pixels.
inline constexpr float targetPos = 20;

// The size of a large digit, as on a level tile.
inline constexpr float noImageW = 19;
inline constexpr float noImageH = 23;

/// The dark brown of the pictures' outlines.
inline constexpr Colour inkColour{53, 23, 9};

// The push of a tiny bomb's blast, in newtons.
inline constexpr float tinyBombXForce = 2000;
inline constexpr float tinyBombYForce = 2;

} // namespace quobble
