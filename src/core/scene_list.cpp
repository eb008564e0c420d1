/*
 * Fills the map of scenes by name; a name already in it is overwritten.
 */
#include "core/scene_list.h"

#include "core/scenes/scenes.h"

namespace quobble {

void addCoreScenes(SceneList& scenes) {
    addLoadingScenes(scenes);
    scenes["menu"] = menuScene();
    scenes["options"] = optionsScene();
    scenes["buy-tip"] = hintPopUp();
}

} // namespace quobble
