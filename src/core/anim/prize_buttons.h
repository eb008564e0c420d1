#pragma once

#include "core/game.h"

namespace quobble {

/// A spin is due this long after the last, or on any later date.
inline constexpr std::chrono::hours spinWait{12};
/// Sharing is rewarded again this long after the last reward.
inline constexpr std::chrono::days shareWait{7};

namespace anim {

/// Stamps the present into the item file's `currDate`.
void loadXml(Game& game);

// The pop-ups that these two open find `buttonActive` cleared, and set it again when they close.
/// The daily-prize button: it opens "slots" when a spin is due, and "slots-remTime" otherwise.
Button& slotModule(Game& game, Group& group, const ButtonLook& look, Vec2 position);
/// The share button: it opens "shareScreen", or "shareScreen-remTime" during the wait after a reward. No screen
/// shows it, so those two pop-ups are not reached in play.
Button& shareModule(Game& game, Group& group, const ButtonLook& look, Vec2 position);

} // namespace anim
} // namespace quobble
