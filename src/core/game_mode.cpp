/*
 * Builds a level's scene name, in which only the seasonal modes add their number.
 */
#include "core/game_mode.h"

namespace quobble {

std::string levelSceneName(GameMode mode, int level) {
    const std::string name = "level" + std::to_string(level);
    return isSeasonal(mode) ? name + "-" + std::to_string(static_cast<int>(mode)) : name;
}

} // namespace quobble
