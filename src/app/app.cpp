/*
 * Ties the scene list to the game: five groups of scenes are merged into one list, and the game
 * builds a scene by looking its name up there. Opening a scene from outside first sets the game's
 * state as that scene expects it, then has the stage change to it or lay it on top.
 */
#include "app/app.h"

#include "core/scene_list.h"
#include "core/start_up.h"
#include "levels/classic/classic_levels.h"
#include "levels/seasonal/seasonal_levels.h"
#include "levels/superseded/superseded_levels.h"
#include "screens/scenes.h"

#include <stdexcept>

namespace quobble {
namespace {

const SceneList& allScenes() {
    static const SceneList scenes = [] {
        SceneList list;
        addCoreScenes(list);
        addScreenScenes(list);
        addClassicScenes(list);
        addSeasonalScenes(list);
        addSupersededScenes(list);
        return list;
    }();
    return scenes;
}

const SceneEntry& sceneNamed(const std::string& name) {
    const auto found = allScenes().find(name);
    if (found == allScenes().end())
        throw std::invalid_argument("there is no scene named " + name);
    return found->second;
}

} // namespace

// The factory keeps `this` and uses `game_` when it is called, so the App must stay at one address
// for as long as the game can build scenes.
App::App(const Platform& platform, Settings settings)
    : game_(platform, std::move(settings), [this](const std::string& name) { return sceneNamed(name).make(game_); }) {}

void App::launch() {
    stage().dispatch([this] { startUp(game_); });
}

void App::open(const std::string& scene) {
    prepareFor(scene);
    stage().dispatch([&] { stage().changeScene(scene); });
}

void App::popUp(const std::string& scene) {
    prepareFor(scene);
    stage().dispatch([&] { stage().openPopUp(scene); });
}

void App::prepareFor(const std::string& scene) {
    // Looked up first, so an unknown name throws before any state has changed.
    const SceneEntry& entry = sceneNamed(scene);
    // The nested call asks for "menu", which fails this test, so it goes one level deep.
    if (game_.gameLoad && scene != "menu")
        open("menu");

    // A pop-up that is open now will never get to undo these.
    game_.buttonActive = true;
    game_.fullAdFlag = false;
    // A scene without a mode leaves the current one in place.
    if (entry.mode) {
        game_.gameMode = *entry.mode;
        game_.helpScreenFlag = Context::Play;
        game_.showInst = true;
        if (isSeasonal(*entry.mode))
            game_.saves.prepareSeason(*entry.mode);
    }
    // Runs last, so a scene's own preparation can override what was set above.
    if (entry.prepare)
        entry.prepare(game_);
}

std::vector<std::string> App::sceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : allScenes())
        names.push_back(name);
    return names;
}

std::vector<std::string> App::levelSceneNames() {
    std::vector<std::string> names = sceneNames();
    std::erase_if(names, [](const std::string& name) { return !name.starts_with("level"); });
    return names;
}

} // namespace quobble
