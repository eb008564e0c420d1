/*
 * Shows a picture for half a second, then changes to the next scene. Each registered name carries
 * a router, which reads the game's state to choose the picture and the scene, and may stop sounds
 * on the way. The names that lead into a level by mode also set the play context in `prepare`.
 */
#include "core/scenes/scenes.h"
#include "core/start_up.h"

namespace quobble {
namespace {

constexpr auto loadingTime = 500ms;

struct Route {
    std::string_view picture;
    std::string next;
};

using Router = Route (*)(Game&);

class LoadingScene : public Scene {
public:
    LoadingScene(Game& game, Router router) : Scene(game.stage) {
        // The route is settled once, so changes to the game during the wait don't alter it. The
        // timer takes its own copy of the name, as `route` ends with the constructor.
        const Route route = router(game);
        root().addBackdrop(route.picture);
        timers().after(loadingTime, [this, next = route.next] { stage().changeScene(next); });
    }
};

std::string_view loadingPicture(GameMode mode) {
    switch (mode) {
    case GameMode::Halloween: return "loading-level-halloween.jpg";
    case GameMode::Christmas: return "loading-level-christmas.png";
    // Leaves the switch for the return below, which also serves a value outside the three.
    case GameMode::Classic: break;
    }
    return "loading-level.jpg";
}

Route toLevel(GameMode mode, int level) {
    return {loadingPicture(mode), levelSceneName(mode, level)};
}

Route toScreen(std::string name) {
    return {loadingPicture(GameMode::Classic), std::move(name)};
}

Route sameLevel(Game& game) {
    return toLevel(game.gameMode, game.currLevel);
}

Route pickedLevel(Game& game) {
    game.sound.stopMusicForLevel();
    const int level = game.loadLevel.value_or(game.currLevel);
    // Classic level 1 goes to the storyline; classic level 2, or level 1 of a season, goes
    // straight to its level.
    return game.gameMode == GameMode::Classic && level == 1 ? toScreen("storyline") : toLevel(game.gameMode, level);
}

Route nextLevel(Game& game) {
    game.sound.stopMusicForLevel();
    game.sound.stopEffects();
    return toLevel(game.gameMode, game.currLevel + 1);
}

Route afterTutorial(Game& game) {
    return game.helpScreenFlag == Context::Menu ? toScreen("menu") : toLevel(GameMode::Classic, 1);
}

Route toEpisodes(Game& /*game*/) {
    return toScreen("mainlevel2");
}

Route toMenu(Game& /*game*/) {
    return {firstPicture, "menu"};
}

void enterPlay(Game& game) {
    game.helpScreenFlag = Context::Play;
}

} // namespace

void addLoadingScenes(SceneList& scenes) {
    scenes["loading"] = {.make = sceneMaker<LoadingScene>(sameLevel), .prepare = enterPlay};
    scenes["loading1"] = {.make = sceneMaker<LoadingScene>(pickedLevel), .prepare = enterPlay};
    scenes["loadlevel"] = {.make = sceneMaker<LoadingScene>(nextLevel), .prepare = enterPlay};
    // Has no `prepare`, because `enterPlay` would overwrite the flag that `afterTutorial` reads,
    // and the way back to the menu would be lost.
    scenes["loading2"] = {.make = sceneMaker<LoadingScene>(afterTutorial)};
    scenes["loadmainlevel"] = {.make = sceneMaker<LoadingScene>(toEpisodes)};
    scenes["loadmenu"] = {.make = sceneMaker<LoadingScene>(toMenu)};
}

} // namespace quobble
