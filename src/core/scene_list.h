#pragma once

#include "core/game.h"

#include <map>

namespace quobble {

/// How to build a scene, and what the road to it would have prepared, for when it is opened out of turn.
struct SceneEntry {
    std::function<std::unique_ptr<Scene>(Game&)> make;
    /// The mode it belongs to. With one comes the play context, and with a season that season's files.
    std::optional<GameMode> mode;
    /// Anything else that its usual opener does first.
    std::function<void(Game&)> prepare;
};

using SceneList = std::map<std::string, SceneEntry>;

/// The `make` of a scene whose constructor takes the game and then `arguments`.
template <class SceneType, class... Arguments>
auto sceneMaker(Arguments... arguments) {
    return [arguments...](Game& game) -> std::unique_ptr<Scene> {
        return std::make_unique<SceneType>(game, arguments...);
    };
}

/// The menu, the options, the loading scenes and the special-ball hint.
void addCoreScenes(SceneList& scenes);

} // namespace quobble
