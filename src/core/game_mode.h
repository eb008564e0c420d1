#pragma once

#include "core/tuning.h"

#include <array>
#include <string>

namespace quobble {

/// The numbers are those of the progress table and of the seasonal scenes' names.
enum class GameMode { Classic = 1, Halloween = 2, Christmas = 3 };

inline constexpr std::array allModes{GameMode::Classic, GameMode::Halloween, GameMode::Christmas};
inline constexpr std::array seasons{GameMode::Halloween, GameMode::Christmas};

constexpr bool isSeasonal(GameMode mode) {
    return mode != GameMode::Classic;
}

/// Which is also the number of the mode's last level.
constexpr int levelCount(GameMode mode) {
    return isSeasonal(mode) ? levelsPerStage : totalLevel;
}

/// The episode of a classic level, from 1. A season is one stage.
constexpr int stageOf(int level) {
    return (level - 1) / levelsPerStage + 1;
}

/// "level7" in the classic mode, "level7-2" and "level7-3" in the seasons.
std::string levelSceneName(GameMode mode, int level);

} // namespace quobble
