/*
 * Runs an attempt as a set of phases, with `enter()` as the one place where the phase changes.
 * `startPlay()` starts physics and the timers, `holdPlay()` stops them behind a panel, and the
 * panel's resume button leads back to `startPlay()`. `completeLevel()` and `failLevel()` end the
 * attempt and build its result. The derived level supplies the check made on the watchdog's tick.
 * It must call `addButtons()` before the first change of phase, as `enter()` uses the buttons
 * without testing for them.
 */
#include "levels/common/level.h"

#include "core/panels/level_complete_screen.h"
#include "core/panels/level_failed_screen.h"
#include "core/panels/pause_screen.h"

namespace quobble {
namespace {

constexpr Size buttonSize{32, 32};
constexpr Duration devilIdlePeriod = 6s;

} // namespace

Node& Level::addShadow(Group& group, Size size, float y) {
    Node& shadow = group.addImage("level-failed-box-shadow.png", size, {frameCentre.x, y});
    shadow.setAlpha(0);
    return shadow;
}

void Level::addButtons(Vec2 retryPosition, Vec2 pausePosition) {
    screenShadow_ = &addShadow(field_.group, narrowShadow);
    screenShadow_->visible = false;

    retryButton_ = &field_.group.addButton({"tumbrel-retry.png", {}, buttonSize}, retryPosition);
    retryButton_->onRelease = [this] { onRetryButton(); };
    pauseButton_ = &field_.group.addButton({"tumbrel-pause.png", {}, buttonSize}, pausePosition);
    pauseButton_->onPress = [this] { attempt_.notePauseStart(); };
    pauseButton_->onRelease = [this] { onPauseButton(); };
    retryButton_->isActive = pauseButton_->isActive = false;

    pausePanel_ = &anim::pauseScreen(game_, panels_, attempt_.levelStartTime());
    addResumeChoice(*pausePanel_, *screenShadow_, {"resume-but.png", "resume-but1.png", {141, 49}}, {240, -198});
    // The result is built only as the level ends, and would otherwise be decoded in the frames that slide it in.
    anim::announceLevelCompletePictures(game_);
    anim::announceLevelFailedPictures(game_);
}

void Level::enter(Phase phase) {
    phase_ = phase;
    retryButton_->isActive = pauseButton_->isActive = phase == Phase::Playing;
    // Both are cancelled on a change to any phase, so resuming can't leave two sets of timers
    // running.
    devilIdleTimer_.cancel();
    watchdogTimer_.cancel();
    if (phase == Phase::Playing) {
        field_.devils.devilIdle();
        devilIdleTimer_ = timers().every(devilIdlePeriod, [this] { field_.devils.devilIdle(); });
        watchdogTimer_ = timers().every(Watchdog::period, [this] { checkLevelEnd(); });
    } else {
        // Takes the focus from a finger that is still dragging the cannon.
        stage().cancelFocus();
        field_.devils.watchFloor(false);
    }
    // A pause does not cancel the wake-ups; the end of the attempt does.
    if (hasEnded(phase))
        field_.devils.cancelWakeUps();
    // Comes last, so the derived level sees the new phase with its timers and buttons already set.
    onPhaseChanged();
}

void Level::startPlay() {
    stage().startPhysics();
    enter(Phase::Playing);
}

void Level::launch(Cannon& cannon, float degrees) {
    cannon.pointAt(degrees);
    cannon.barrel()->play();
    game_.sound.playSound(canonFireSound);
    // A bouncy ball gets its extra speed inside `fire()`, so one launch speed serves all kinds.
    field_.balls.fire(cannon.barrel()->position(), direction(degrees) * gameConstants.launchSpeed);
    field_.tallyFloor();
    // From the first shot on, a devil that touches the floor counts.
    field_.devils.watchFloor(true);
}

void Level::holdPlay(Panel& panel, Node& shadow) {
    stage().pausePhysics();
    enter(Phase::Paused);
    panel.setActive(true);
    panel.group().visible = true;
    panel.group().toFront();
    panel.group().animate({.y = panelShownY});
    shadow.visible = true;
    shadow.animate({.alpha = 1});
}

Button& Level::addResumeChoice(Panel& panel, Node& shadow, const ButtonLook& look, Vec2 position) {
    Button& button = panel.addChoice(look, position, [this, &panel, &shadow] {
        game_.sound.playSound(tapSound);
        panel.group().animate({.y = panelHiddenY, .delay = 100ms});
        shadow.animate({.alpha = 0});
        // `onPress` has already noted the end. Pressing Pause at 20 seconds and Resume at 35 adds
        // 15.
        attempt_.addPause();
        // `enter(Phase::Paused)` turned the watch off, and `startPlay()` does not turn it on
        // again.
        field_.devils.watchFloor(true);
        startPlay();
    });
    button.onPress = [this] { attempt_.notePauseEnd(); };
    return button;
}

Group& Level::completeLevel(const WinRules& rules) {
    // Must come before `enter()`, which cancels the wake-ups, so that a devil frozen here stays
    // frozen.
    field_.devils.devilIdle();
    enter(Phase::Completed);

    AttemptTimes times = attempt_.times();
    // With a bonus limit of 2, two shots earn the bonus and three don't. Forfeited balls count as
    // shots.
    const Completion completion{.ballsLeft = field_.balls.left(),
                                .floorTally = field_.tallyFloor(),
                                .starTargetScore = starTargetScore_,
                                .bonusEarned = field_.balls.fired() <= bonusShotLimit_,
                                .times = times};
    // `completion` already has the real pauses for the score. For 60 seconds with 15 of them
    // paused, the time shown is 45 under this rule and 60 without it.
    if (!rules.timeLeavesOutPauses)
        times.paused = {};
    const std::chrono::seconds attemptSeconds = times.played();
    // The table takes the whole finish before the next level opens, so that none is open without the result that
    // opened it.
    const ScoreResult scoreResult = anim::calculateScore(game_, completion, attemptSeconds);
    attempt_.recordProgress(rules.opensNextStage);
    anim::recordTotals(game_);
    return anim::levelCompleteScreen(game_, panels_, scoreResult, attemptSeconds, field_.balls.left());
}

void Level::failLevel(Duration delay) {
    enter(Phase::Failed);
    // Physics is not stopped here, so the devils are pinned where they are while other bodies may
    // go on moving.
    for (const Devil& devil : field_.devils)
        devil.body().setType(BodyType::Static);
    anim::levelFailed(game_, panels_, attempt_.failure()).animate({.y = panelShownY, .delay = delay});
    screenShadow_->visible = true;
    screenShadow_->animate({.alpha = 1});
}

void Level::onPauseButton() {
    game_.sound.playSound(tapSound);
    holdPlay(*pausePanel_, *screenShadow_);
}

void Level::onRetryButton() {
    game_.sound.playSound(tapSound);
    anim::calculateTime(game_, attempt_.times());
    stage().changeScene("loading");
}

void Level::onSystemEvent(SystemEvent event) {
    // With a pause already open, noting a new start would lose the time since the first one.
    if (event != SystemEvent::Suspend || phase_ != Phase::Playing)
        return;
    attempt_.notePauseStart();
    // `enter()` lets the wake-ups run on through a pause, so they are cancelled here.
    field_.devils.cancelWakeUps();
    holdPlay(*pausePanel_, *screenShadow_);
}

} // namespace quobble
