/*
 * Builds the panel for a failed level, with Retry, Menu and the daily prize, and a third choice
 * unless it is the mode's last level. That choice is Next when the level was completed before, and
 * otherwise Skip, in the seasonal modes only. Retry, Menu and Next record the attempt before they
 * change the scene, whereas Skip hands over to skipLevel, which spends a token. Timers add the
 * failure sound and, when it is due, the shop hint.
 */
#include "core/panels/level_failed_screen.h"

#include "core/anim/prize_buttons.h"
#include "core/panels/leaving.h"

namespace quobble::anim {
namespace {

constexpr Size buttonSize{141, 49};
constexpr Vec2 thirdButtonPosition{240, -80};
constexpr ButtonLook nextLook{"next-but.png", "next-but1.png", buttonSize};
constexpr ButtonLook skipLook{"skip-but.png", "skip-but1.png", {149, 57}};
constexpr ButtonLook retryLook{"retry-but.png", "retry-but1.png", buttonSize};
constexpr ButtonLook menuLook{"menu-but.png", "menu-but1.png", buttonSize};
constexpr ButtonLook prizeLook{"lucky-lotto.png", "lucky-lotto-1.png", {88, 59}};
constexpr std::string_view box = "level-failed-box.png";
constexpr Size boxSize{326, 320};
constexpr std::string_view head = "level-failed-head.png";
constexpr Size headSize{161, 32};
/// The hint comes with a failure on this start.
constexpr int hintStart = 3;

void addNextButton(Game& game, Panel& panel, ClockTime levelStartTime) {
    Button& next = panel.addChoice(nextLook, thirdButtonPosition, [&game, levelStartTime] {
        game.retryCount = 0;
        abandonAttempt(game, levelStartTime);
        game.stage.changeScene("loadlevel");
    });
    // Sounds on press, so the release action above plays no tap of its own.
    next.onPress = [&game] { game.sound.playSound(tapSound); };
}

void addSkipButton(Game& game, Panel& panel) {
    const int tokens = skipTokens(game);
    Group& group = panel.group();
    Button& skip = panel.addChoice(skipLook, thirdButtonPosition, [&game, &group] { skipLevel(game, group.scene()); });
    // Without a token the button stays in view but is dimmed and inactive, which keeps skipLevel
    // from taking the count below 0.
    skip.isActive = tokens > 0;
    skip.setAlpha(skip.isActive ? 1 : 0.5F);

    Text& count = group.addText(std::to_string(tokens), {"Arial-BoldMT", 13}, {202, -90});
    count.anchor = {0.5F, 0};
    count.colour = inkColour;
}

bool isHintDue(const Game& game) {
    // The count must match exactly: a failure on start 3 qualifies, one on start 4 doesn't.
    // Testing this first also spares reading the item file after other failures.
    if (game.gameMode != GameMode::Classic || game.retryCount != hintStart)
        return false;
    const Items items = game.saves.items().read();
    // The player must own at least one of the three items, and hintTip must still be 0.
    return items.hintTip == 0 && (items.metalBall != 0 || items.bouncyBall != 0 || items.tinyBomb != 0);
}

void showHint(Game& game) {
    // A quick player has opened the daily prize by now, and the hint would take its place.
    if (game.buttonActive)
        game.stage.openPopUp("buy-tip");
}

} // namespace

void announceLevelFailedPictures(Game& game) {
    Pictures& pictures = game.stage.platform().pictures;
    pictures.announce(std::string(box), boxSize);
    pictures.announce(std::string(head), headSize);
    // Next and Skip are both named, although at most one of them appears.
    for (const ButtonLook& look : {nextLook, skipLook, retryLook, menuLook, prizeLook}) {
        pictures.announce(std::string(look.picture), look.size);
        pictures.announce(std::string(look.pressed), look.size);
    }
}

Group& levelFailed(Game& game, Group& sceneGroup, const Failure& failure) {
    // Makes a release action for one scene. The action holds copies of `failure` and the scene's
    // name, as it runs long after this function has returned. The attempt's end is therefore the
    // moment of the release, not of the failure.
    const auto leaveFor = [&game, failure](std::string scene) {
        return [&game, failure, scene = std::move(scene)] {
            game.sound.playSound(tapSound);
            abandonAttempt(game, failure.levelStartTime, failure.pausedSeconds);
            game.stage.changeScene(scene);
        };
    };

    Group& group = addPanelGroup(sceneGroup);
    group.addImage(box, boxSize, panelCentre);
    group.addImage(head, headSize, {240, -245});
    // A skip leaves only after a moment, in which no other button may answer.
    auto& panel = group.scene().make<Panel>(group);
    panel.addChoice(retryLook, {240, -198}, leaveFor("loading"));
    panel.addChoice(menuLook, {240, -140}, leaveFor("menu"));
    Button& prizeButton = slotModule(game, group, prizeLook, {73, -290});
    // A pop-up opened by then would go with the scene, and leave the buttons that it silenced silent.
    panel.silenceOnChoice(prizeButton);
    if (!game.isLastLevel()) {
        if (failure.canSkipAhead)
            addNextButton(game, panel, failure.levelStartTime);
        else if (isSeasonal(game.gameMode))
            addSkipButton(game, panel);
    }
    // The third choice was added after the prize button, so this puts the prize in front again.
    prizeButton.toFront();

    game.currentScreen = CurrentScreen::LevelFail;
    Timers& timers = group.scene().timers();
    timers.after(500ms, [&game] { game.sound.playSound(levelFailSound); });
    // Whether the hint is due is settled now, but showHint looks at buttonActive a second later,
    // when a pop-up may have opened.
    if (isHintDue(game))
        timers.after(1000ms, [&game] { showHint(game); });
    return group;
}

} // namespace quobble::anim
