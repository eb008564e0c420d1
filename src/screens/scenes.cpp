/*
 * Ties scene names to the functions that make the scenes, some with a game mode or a step to run
 * first. Screens change scene by these names, as the season chooser does with
 * "christmasSelectLevel", so a name changed here must change there too.
 */
#include "screens/scenes.h"

#include "core/anim/prize_buttons.h"

namespace quobble {
namespace {

SceneEntry seasonGrid(GameMode season) {
    // The season is captured by value, since the entry is used long after this call returns.
    return {.make = [season](Game& game) { return makeSeasonGrid(game, season); }, .mode = season};
}

/// What the daily-prize and share buttons do before they open a pop-up.
void pressPrizeButton(Game& game) {
    // Whatever opens this way must raise the flag again when it closes. The spin wait does so
    // through dismiss, the slot machine in its own exit.
    game.buttonActive = false;
    anim::loadXml(game);
}

} // namespace

void addScreenScenes(SceneList& scenes) {
    scenes.insert({
        {"mainlevel2", {.make = makeEpisodeSelection, .mode = GameMode::Classic}},
        {"selectSeason", {.make = makeSeasonChooser}},
        {"halloweenSelectLevel", seasonGrid(GameMode::Halloween)},
        {"christmasSelectLevel", seasonGrid(GameMode::Christmas)},
        {"selectMode", {.make = makeModeChooser}},

        {"storyline", {.make = makeStoryline, .mode = GameMode::Classic}},
        {"help", {.make = makeTutorial}},

        {"slots", {.make = makeSlotMachine, .prepare = pressPrizeButton}},
        {"slots-remTime", {.make = makeSpinWait, .prepare = pressPrizeButton}},
        {"shareScreen", {.make = makeShareScreen, .prepare = pressPrizeButton}},
        {"shareScreen-remTime", {.make = makeShareCountdown, .prepare = pressPrizeButton}},

        {"fulladPage", {.make = makeAppTiles}},
        {"moreApps", {.make = makeRandomBanner}},
        {"moreApps1", {.make = makeSmallBanner}},
        {"moreApps2", {.make = makePartingBanner}},
        {"sendmail", {.make = makeAppList}},
    });
}

} // namespace quobble
