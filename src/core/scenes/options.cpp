/*
 * Shows the options panel as a whole scene and zeroes the retry count; `prepare` sets the context
 * that the menu would have left.
 */
#include "core/panels/options_screen.h"
#include "core/scenes/scenes.h"

namespace quobble {
namespace {

class OptionsScene : public Scene {
public:
    explicit OptionsScene(Game& game) : Scene(game.stage) {
        game.retryCount = 0;
        anim::optionScreen(game, root()).setY(panelShownY);
    }
};

} // namespace

SceneEntry optionsScene() {
    return {.make = sceneMaker<OptionsScene>(), .prepare = [](Game& game) { game.helpScreenFlag = Context::Menu; }};
}

} // namespace quobble
