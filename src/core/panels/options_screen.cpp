/*
 * Builds the options panel: switches for music and sound, a reset of all progress, the played
 * totals, and Back. A switch changes the sound model at once and stores the setting in the
 * profile. A reset passes through a confirming dialog, a touch-blocking cover and a job on the
 * writer, whose outcome either leaves the player here or restarts at the menu. Back leads to the
 * menu scene or slides the panel away, depending on where the player came from.
 */
#include "core/panels/options_screen.h"

#include "core/results/progress_reset.h"

#include <fmt/format.h>

namespace quobble::anim {
namespace {

constexpr Size buttonSize{104, 49};

/// A button for each state of a setting, of which one shows.
struct Switch {
    std::string_view offPicture;
    std::string_view onPicture;
    std::string onName;
    Vec2 position;
};

/// `turn` gets the new state.
void addSwitch(Game& game, Group& group, const Switch& look, bool isOn, void (*turn)(Game&, bool on)) {
    // Both buttons share one position, and exactly one of them is visible at a time.
    Button& off = group.addButton({look.offPicture, {}, buttonSize}, look.position);
    Button& on = group.addButton({look.onPicture, {}, buttonSize}, look.position);
    off.name = "musicButton";
    on.name = look.onName;
    off.visible = !isOn;
    on.visible = isOn;
    // One handler serves both buttons. Swapping the flags keeps exactly one visible, and
    // on.visible then is the new state: if the setting was on, it becomes false and `turn` gets
    // false. `look` isn't captured, because the callers pass a temporary.
    off.onRelease = on.onRelease = [&game, &off, &on, turn] {
        if (!game.buttonActive)
            return;
        game.sound.playSound(tapSound);
        std::swap(off.visible, on.visible);
        turn(game, on.visible);
    };
}

void turnMusic(Game& game, bool on) {
    game.sound.musicMute = on ? MusicSetting::OnAgain : MusicSetting::Off;
    if (on)
        game.sound.startMusic();
    else
        game.sound.stopMusic();
    game.saves.profile().update([&game](Profile& profile) { profile.musicMute = game.sound.musicMute; });
}

// The model and the profile store the muted state, the opposite of `on`, so it is negated here and
// again where the switch is built.
void turnSound(Game& game, bool on) {
    game.sound.soundMute = !on;
    game.saves.profile().update([on](Profile& profile) { profile.soundMute = !on; });
}

void loadMusicButton(Game& game, Group& group) {
    addSwitch(game, group, {"musicoff-but.png", "musicon-but.png", "musicButtonOn", {85, -200}}, game.sound.isMusicOn(),
              turnMusic);
}

void loadSoundButton(Game& game, Group& group) {
    addSwitch(game, group, {"soundoff-but.png", "soundon-but.png", "soundButtonOn", {235, -200}}, !game.sound.soundMute,
              turnSound);
}

void showResetOutcome(Game& game, const ResetOutcome& outcome) {
    // There are three outcomes: a failed reset explains itself and stays on this screen, a full
    // one goes to the menu, and one that left files behind shows an alert and still goes to the
    // menu.
    if (!outcome.reset) {
        game.platform().dialogs.showAlert(
            {.title = "Reset Failed!!",
             .message = "Your Scores And Levels Could Not Be Reset, So Nothing Was Removed. Please Try Again Later.",
             .buttons = {"OK"}});
        return;
    }
    if (!outcome.left.empty())
        resetIncompleteAlert(game, outcome.left);
    // The next menu makes the files and the table's rows anew.
    game.gameLoad = true;
    game.stage.changeScene("loadmenu");
}

/// The reset runs on the writer. Until it is done, a cover over the panel keeps every touch from the screen, as
/// whatever the player did there would write what the reset takes away.
void startAfresh(Game& game, Group& group) {
    Shape& cover = group.addRectangle(frameSize, panelCentre);
    // Invisible, so the player still sees the panel, while the cover takes the touches.
    cover.setAlpha(0);
    cover.swallowTouches();
    resetAllProgress(game.saves, game.progress, game.writer,
                     [&game, cover = NodeRef<Shape>(cover)](const ResetOutcome& outcome) {
                         // The cover goes first, because after a failed reset the player stays on
                         // this screen and needs its buttons again.
                         cover.remove();
                         showResetOutcome(game, outcome);
                     });
}

void askToReset(Game& game, Group& group) {
    game.sound.playSound(tapSound);
    // The index of "Yes" in the button list below. `destructive` names the same index, so
    // reordering the buttons means changing both.
    constexpr std::size_t yesButton = 1;
    const auto onAnswer = [&game, group = NodeRef<Group>(group)](std::size_t button) {
        // The dialog is answered later, when the panel may be gone, so the reference is tested
        // before use.
        if (button == yesButton && group)
            startAfresh(game, *group);
    };
    game.platform().dialogs.showAlert(
        {.title = "Note",
         .message = "Are You Sure You Want To Remove All Your Score And Reset All Levels?",
         .buttons = {"No", "Yes"},
         .onAnswer = onAnswer,
         .destructive = 1});
}

// The fields are padded to two digits, so 3725 s gives "01:02:05". Hours aren't capped: 360000 s
// gives "100:00:00".
std::string clockText(std::chrono::seconds time) {
    const std::chrono::hh_mm_ss parts{time};
    return fmt::format("{:02}:{:02}:{:02}", parts.hours().count(), parts.minutes().count(), parts.seconds().count());
}

void addStatistics(Group& group, const LevelTotals& totals) {
    const auto add = [&group](std::string text, Vec2 topRight) {
        // The anchor is the text's right edge, so longer numbers grow to the left and stay in
        // their column.
        group.addText(std::move(text), {"Helvetica", 16}, topRight).anchor = {1, 0};
    };
    add(std::to_string(totals.completed), {235, -113});
    add(std::to_string(totals.stars), {450, -113});
    add(std::to_string(totals.starts), {235, -73});
    add(clockText(totals.time), {450, -73});
}

void goBack(Game& game, Group& group, const Action& onBack) {
    game.sound.playSound(tapSound);
    if (game.helpScreenFlag == Context::Menu) {
        game.stage.changeScene("menu");
        return;
    }
    // It may still be sliding in, and would hide the covered panel again on arrival.
    group.stopAnimating();
    group.animate({.y = panelHiddenY});
    // Called as the slide begins, not when it ends, and skipped when the caller gave no action.
    if (onBack)
        onBack();
}

} // namespace

void resetIncompleteAlert(Game& game, const std::vector<std::filesystem::path>& left) {
    std::string names;
    // Lists bare file names without their folders, with a comma before each but the first: two
    // files give "a, b".
    for (const std::filesystem::path& file : left)
        names += (names.empty() ? "" : ", ") + file.filename().string();
    game.platform().dialogs.showAlert(
        {.title = "Reset Incomplete!!",
         .message =
             "Your Scores And Levels Were Reset, But These Could Not Be Removed From The Save Folder: " + names + ".",
         .buttons = {"OK"}});
}

Group& optionScreen(Game& game, Group& sceneGroup, Action onBack) {
    Group& group = addPanelGroup(sceneGroup);
    // The background takes the touches that miss the buttons, so they don't reach what the panel
    // covers.
    group.addImage("options-bg.jpg", frameSize, panelCentre).swallowTouches();
    loadMusicButton(game, group);
    loadSoundButton(game, group);
    group.addButton({"reset-but.png", "reset-but1.png", buttonSize}, {383, -200},
                    [&game, &group] { askToReset(game, group); });
    // The totals are read once, as the panel is built.
    addStatistics(group, game.progress.playedTotals());
    group.addButton({"back-but-mainlevel.png", {}, {57, 19}}, {60, -270},
                    [&game, &group, onBack = std::move(onBack)] { goBack(game, group, onBack); });
    return group;
}

} // namespace quobble::anim
