/*
 * Builds the panel whose Yes gives up the current attempt and skips the level, as long as a skip
 * token is left.
 */
#include "core/panels/skip_screen.h"

#include "core/panels/leaving.h"

namespace quobble::anim {

Panel& skipScreen(Game& game, Group& sceneGroup, ClockTime levelStartTime) {
    Group& group = addPanelGroup(sceneGroup);
    group.addImage("skip-screen-box.png", frameSize, panelCentre);

    auto& panel = sceneGroup.scene().make<Panel>(group);
    const auto onYes = [&game, &panel, levelStartTime] {
        if (skipTokens(game) <= 0) {
            // The tap has already switched the choices off. With no token the panel stays, so they
            // must answer again.
            panel.setActive(true);
            return;
        }
        game.retryCount = 0;
        game.sound.playSound(dontstopSound);
        game.sound.playSound(tapSound);
        abandonAttempt(game, levelStartTime);
        skipLevel(game, panel.group().scene());
    };
    panel.addChoice({"skip-yesbut.png", "skip-yesbut1.png", {83, 57}}, {200, -198}, onYes).name = "skipYesBtn";
    return panel;
}

} // namespace quobble::anim
