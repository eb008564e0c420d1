/*
 * Sets up the shared state from the platform, handing the same writer to the save files and the
 * progress table.
 */
#include "core/game.h"

namespace quobble {

Game::Game(const Platform& platform, Settings settings, Stage::SceneFactory makeScene)
    : settings(std::move(settings)), sound(platform.audio), saves(platform.device.documentsDirectory(), writer),
      progress(platform.device.documentsDirectory(), writer), stage(platform, std::move(makeScene)) {}

} // namespace quobble
