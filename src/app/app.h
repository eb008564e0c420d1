#pragma once

#include "core/game.h"

namespace quobble {

/// The whole game, on whichever host supplies the platform.
class App {
public:
    App(const Platform& platform, Settings settings);

    Stage& stage() { return game_.stage; }
    Game& game() { return game_; }

    /// Starts the game on its first loading scene. Call it once, before anything else.
    void launch();

    // These two open a scene out of turn, with what the usual road to it would have prepared. They return once it is
    // built, and throw std::invalid_argument for a name that no scene has.
    void open(const std::string& scene);
    void popUp(const std::string& scene);

    static std::vector<std::string> sceneNames();
    /// The superseded copies are among them.
    static std::vector<std::string> levelSceneNames();

private:
    void prepareFor(const std::string& scene);

    Game game_;
};

} // namespace quobble
