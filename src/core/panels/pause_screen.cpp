/*
 * Builds the pause panel and what its two choices do. Quit gives the attempt up and changes to the
 * menu scene; Options slides the options screen in front of the panel, which is hidden only when
 * that slide is complete, and which Back makes visible again.
 */
#include "core/panels/pause_screen.h"

#include "core/panels/leaving.h"
#include "core/panels/options_screen.h"

namespace quobble::anim {
namespace {

void quit(Game& game, ClockTime levelStartTime) {
    game.sound.playSound(tapSound);
    game.showInst = true;
    abandonAttempt(game, levelStartTime);
    game.stage.startPhysics();
    game.stage.changeScene("menu");
}

void showOptions(Game& game, Group& sceneGroup, Panel& pausePanel) {
    game.sound.playSound(tapSound);
    // The tap on Options has switched the pause panel's choices off, so Back must switch them on
    // as well as show the group, or none would answer.
    Group& options = optionScreen(game, sceneGroup, [&pausePanel] {
        pausePanel.group().visible = true;
        pausePanel.setActive(true);
    });
    options.animate({.y = panelShownY, .onComplete = [&pausePanel] { pausePanel.group().visible = false; }});
}

} // namespace

Panel& pauseScreen(Game& game, Group& sceneGroup, ClockTime levelStartTime) {
    Group& group = addPanelGroup(sceneGroup);
    group.addImage("level-failed-box.png", {326, 320}, panelCentre);
    group.addImage("paused-head.png", {101, 32}, {250, -245});

    auto& panel = sceneGroup.scene().make<Panel>(group);
    panel.addChoice({"quit-but.png", "quit-but1.png", {141, 49}}, {240, -139},
                    [&game, levelStartTime] { quit(game, levelStartTime); });
    panel.addChoice({"options-but-pause.png", "options-but-pause1.png", {141, 49}}, {240, -80},
                    [&game, &sceneGroup, &panel] { showOptions(game, sceneGroup, panel); });
    return panel;
}

} // namespace quobble::anim
