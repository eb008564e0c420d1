#pragma once

#include "core/game.h"

namespace quobble {

/// Cards count from 1, as the stages do. The last is no episode.
inline constexpr int comingSoonCard = totalStage;
inline constexpr int episodeCount = totalStage - 1;
/// From one card's centre to the next.
inline constexpr float cardPitch = 248;

/// The last card whose stage has a record, or the first card.
int highestOpenStage(const StageProgress& progress);

/// Draws a card where it hangs while the first is in the middle. Returns its board, which is the part to touch.
Image& addCard(Game& game, Group& cardGroup, int card, const StageProgress& progress);

} // namespace quobble
