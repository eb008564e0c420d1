#pragma once

#include "core/scene_list.h"

namespace quobble {

/// Enters all the screens below under their names.
void addScreenScenes(SceneList& scenes);

// ---- Level selection

/// The classic episodes' carousel, with their level grid above it.
std::unique_ptr<Scene> makeEpisodeSelection(Game& game);
std::unique_ptr<Scene> makeSeasonChooser(Game& game);
std::unique_ptr<Scene> makeSeasonGrid(Game& game, GameMode season);
/// Classic or seasons. No screen leads here: the menu has a button for each.
std::unique_ptr<Scene> makeModeChooser(Game& game);

// ---- Before the first level

std::unique_ptr<Scene> makeStoryline(Game& game);
std::unique_ptr<Scene> makeTutorial(Game& game);

// ---- The daily prize's two pop-ups

std::unique_ptr<Scene> makeSlotMachine(Game& game);
std::unique_ptr<Scene> makeSpinWait(Game& game);

// ---- The share button's two pop-ups. No screen shows that button.

std::unique_ptr<Scene> makeShareScreen(Game& game);
std::unique_ptr<Scene> makeShareCountdown(Game& game);

// ---- Promotion of the maker's other apps. No screen leads to any of these.

/// A pop-up of four tiles.
std::unique_ptr<Scene> makeAppTiles(Game& game);
/// One of four banners, then the maker's page in the store.
std::unique_ptr<Scene> makeRandomBanner(Game& game);
/// A small banner, then the list of apps.
std::unique_ptr<Scene> makeSmallBanner(Game& game);
/// A banner that ends the game for the maker's page in the store.
std::unique_ptr<Scene> makePartingBanner(Game& game);
/// The list of apps alone.
std::unique_ptr<Scene> makeAppList(Game& game);

} // namespace quobble
