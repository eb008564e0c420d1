/*
 * Builds one classic level from its record and runs it, with the variations choosing between small
 * differences in behaviour. The constructor makes the scene, connects the touches, and then shows
 * the instructions or begins play. A touch on the ball bar reaches the armoury as a pick, and one
 * on the background aims the loaded ball and fires it on release. The level is won when the last
 * devil lands, and lost in checkLevelEnd() once no ball is left and all is at rest.
 */
#include "levels/classic/classic_level.h"

#include "core/anim/analytics.h"
#include "core/anim/sprites.h"
#include "levels/classic/instructions.h"
#include "levels/classic/ships_hold.h"
#include "levels/common/cannon_drag.h"

#include <algorithm>

namespace quobble {
namespace {

/// The ball bar and the buttons have the frame down to here, and a touch there doesn't aim.
constexpr float topStripBottom = 30;
constexpr Duration completeScreenDelay = 2500ms;

/// Brings back a devil who was thrown over the left wall or far into the sky.
void rescue(Devil& devil) {
    if (devil.sprite.x() < 0)
        devil.sprite.setX(20);
    // y grows downwards, so this is 400 above the top of the frame. He keeps his place but loses
    // all his old velocity, the sideways part too, and comes down slowly.
    if (devil.sprite.y() < -400)
        devil.body().setVelocity({0, 10});
}

void countRetry(Game& game) {
    const Profile profile = game.saves.profile().update([](Profile& stored) { ++stored.levelFailCount; });
    // Each entry is at most the mode's last level, and a wide sum is wide enough whatever they hold.
    std::int64_t progress = 0;
    const StageProgress stages = game.saves.stageProgress(GameMode::Classic).read();
    for (const StageRecord& record : stages.records)
        progress += record.level;
    // Records of 20 and 5 add up to 25, so a retry with currLevel 12 takes the first branch and
    // one with 25 the second.
    if (game.currLevel < progress)
        anim::levelRetryFlurry(game);
    else
        anim::levelFailFlurry(game, profile.levelFailCount);
}

} // namespace

// Members are initialised in the order of their declaration, which matters here: addScenery()
// reads variations_, and the armoury takes the cannon and the bar that were made before it.
ClassicLevel::ClassicLevel(Game& game, const ClassicRecord& record)
    : Level(game, record), variations_(record.variations), background_(addScenery()),
      ballBar_(field_.group, record.ballCount, variations_.ballBarLayout), cannon_(field_.group, "ball-stand.png"),
      aim_(field_.group, cannon_), armoury_(game, field_, cannon_, ballBar_, variations_), moveSound_(game) {
    field_.addObjects(record, Furnishings{});
    if (variations_.bombIconInFront) {
        ballBar_.icon(BarSlot::TinyBomb).toFront();
        for (const Devil& devil : field_.devils)
            devil.sprite.toFront();
    }
    for (int index = 0; index < record.ballCount; ++index) {
        Node& ball = field_.group.addSprite(GameConstants::smileyFrames(), Balls::normalSize, Balls::waitingPlace);
        field_.balls.load(index, ball, BallKind::Normal);
    }
    aim_.targetMarker().toFront();
    ballBar_.bringCountsToFront();
    addButtons({410, 17}, {445, 17});
    cannon_.group().toFront();

    field_.watchdog.raisesBalls = variations_.watchdogRaisesBalls;
    field_.watchdog.floorRestSpeed = variations_.floorRestSpeed;
    listen();

    if (variations_.overlay && game.showInst)
        showInstructions(*variations_.overlay);
    else
        beginPlay();
}

Node& ClassicLevel::addScenery() {
    Node& background = addShipsHold(field_.group, bubbleAnim && variations_.bubbles);
    field_.addArena({.rightWallX = variations_.rightWallX, .fullRectangles = variations_.fullRectangles});
    return background;
}

void ClassicLevel::listen() {
    ballBar_.ballsHeader().onTouch([this](const Touch& touch) { return ballBarListener(touch); });
    background_.onTouch([this](const Touch& touch) {
        aimListener(touch);
        return true;
    });

    const auto onMove = [this](std::optional<float> y) {
        if (!y)
            return moveSound_.end();
        moveSound_.keepUp();
        armoury_.dragTo(*y);
    };
    const auto onEnd = [this](bool letGo) {
        moveSound_.end();
        if (letGo)
            game_.sound.playSound(cannonReleaseSound);
    };
    listenForDrags(cannon_.group(), {[this] { return phase() == Phase::Playing && !cannonLocked_; }, onMove, onEnd});

    // Only beginPlay() starts this timer, so after a swap during play no fired ball pulls a face.
    armoury_.onChange = [this] { smileyTimer_.cancel(); };
    field_.devils.onIdle = rescue;
    field_.devils.onLanded = [this](Devil& devil) { onDevilLanded(devil); };
}

void ClassicLevel::showInstructions(const InstructionOverlay& overlay) {
    if (overlay.freezesPhysics)
        stage().pausePhysics();
    else
        stage().startPhysics();
    instructions_ = addInstructions(panels_, overlay, [this] { beginPlay(); });
}

void ClassicLevel::beginPlay() {
    if (variations_.overlay)
        game_.showInst = false;
    startPlay();
    // Made after startPlay(), because a change of phase runs onPhaseChanged(), which would cancel
    // it.
    smileyTimer_ = timers().every(2s, [this] { smileyIdle(); });
}

bool ClassicLevel::ballBarListener(const Touch& touch) {
    const bool open = phase() == Phase::Playing || (phase() == Phase::Overlay && variations_.overlay->ballBarAnswers);
    // A touch that the bar already holds is still claimed, so it stays with the bar if a swap
    // starts meanwhile.
    if (!open || !armoury_.takesPicks())
        return touch.held;

    if (touch.phase == TouchPhase::Began) {
        ballBar_.ballsHeader().takeFocus();
    } else if (touch.phase == TouchPhase::Ended && touch.held) {
        if (const std::optional<BarSlot> slot = BallBar::slotAt(touch.position.x)) {
            armoury_.pick(*slot);
            // Once set, this stays set. The bomb leaves it alone, since canFire() is false while
            // the bomb is armed.
            aimsUnderOverlay_ = aimsUnderOverlay_ || *slot != BarSlot::TinyBomb;
        }
    }
    return true;
}

void ClassicLevel::aimListener(const Touch& touch) {
    const bool open = phase() == Phase::Playing || (phase() == Phase::Overlay && aimsUnderOverlay_);
    // This holds for a release too: a finger lifted at y 30 fires nothing, one at 31 can.
    if (!open || !armoury_.canFire() || touch.position.y <= topStripBottom)
        return;

    Ball* ball = field_.balls.loaded();
    if (touch.phase == TouchPhase::Ended) {
        aim_.end();
        if (ball && ball->began)
            fire(touch.position);
    } else if (ball && touch.phase == TouchPhase::Moved) {
        background_.takeFocus();
        aim_.follow(touch.position);
    } else if (ball && touch.phase == TouchPhase::Began) {
        if (variations_.refusesUnownedBall && !armoury_.owns(ball->kind))
            return;
        background_.takeFocus();
        aim_.begin(touch.position);
        // The release looks for this mark, so a touch that was refused above as it began doesn't
        // fire the ball.
        ball->began = true;
    }
}

// Needs a loaded ball and a barrel, both of which aimListener() has checked. The kind is copied
// before the launch, since this ball is no longer the loaded one afterwards.
void ClassicLevel::fire(Vec2 finger) {
    const BallKind kind = field_.balls.loaded()->kind;
    const float angle = Aim::launchAngle(cannon_.barrel()->position(), finger);
    launch(cannon_, angle);
    if (kind == BallKind::Normal)
        cannon_.kickRearWheel(angle);
    ballBar_.showBallsLeft(field_.balls.left());
    armoury_.afterShot(kind);
    anim::devilLaugh(*field_.devils.sprite(1), field_.devils.sprite(2));
}

void ClassicLevel::smileyIdle() {
    // With nothing fired, the range below would run from 0 to -1. After three shots it is 0 to 2.
    if (field_.balls.fired() == 0)
        return;
    const Ball& ball = field_.balls.at(random().between(0, field_.balls.fired() - 1));
    const auto& faces = GameConstants::smileyFaces;
    const int face = random().between(0, static_cast<int>(faces.size()) - 1);
    // Only the balls that the level began with have faces to pull.
    if (auto* smiley = dynamic_cast<Sprite*>(ball.node.get()))
        smiley->play(faces[static_cast<std::size_t>(face)]);
}

void ClassicLevel::onDevilLanded(Devil& devil) {
    moveSound_.silence();
    devil.sprite.play(anim::devilAngryFrames);
    game_.sound.playSound(devilAngrySound);
    if (field_.devils.allLanded())
        win();
}

void ClassicLevel::win() {
    // opensNextStage() is an argument and so is worked out before completeLevel() runs, which
    // keeps this win's stars out of the total.
    Group& screen =
        completeLevel({.opensNextStage = opensNextStage(), .timeLeavesOutPauses = variations_.timeLeavesOutPauses});
    screen.animate(
        {.y = panelShownY, .delay = completeScreenDelay, .onStart = [this] { game_.sound.playSound(levelCompSound); }});
    addShadow(panels_, wideShadow, variations_.completeShadowY)
        .animate({.alpha = 1, .delay = variations_.completeShadowDelay});
    if (variations_.completeShadowBehindScreen)
        screen.toFront();
    if (variations_.laughDelay)
        timers().after(*variations_.laughDelay, [this] { game_.sound.playSound(smilyLaughSound1); });
}

bool ClassicLevel::opensNextStage() const {
    if (variations_.stageUnlock == StageUnlock::StarGate)
        return game_.progress.playedTotals().stars > starGateStars;
    return variations_.stageUnlock == StageUnlock::Always;
}

void ClassicLevel::checkLevelEnd() {
    // A devil who falls out of the world costs the player the remaining balls, so that the test
    // for balls left doesn't return early. The devils are stopped because one that kept falling
    // could not be found at rest.
    if (std::ranges::any_of(field_.devils, [](const Devil& devil) { return devil.sprite.y() > outOfWorldY; })) {
        field_.balls.forfeit();
        for (const Devil& devil : field_.devils)
            devil.body().setVelocity({});
    }
    if (variations_.watchdogStopsMoveSound)
        moveSound_.silence();
    if (field_.balls.left() > 0)
        return;

    // The lock refuses new drags, and cancelFocus() ends one that is under way. Both come before
    // the test for rest, so the cannon can't be dragged while the last shot plays out.
    if (variations_.watchdogLocksCannon) {
        cannonLocked_ = true;
        cannon_.group().cancelFocus();
    }
    if (!field_.watchdog.findsAllAtRest())
        return;
    game_.sound.playSound(devilLaughSound);
    anim::devilLaugh(*field_.devils.sprite(1), field_.devils.sprite(2));
    failLevel(500ms);
    if (variations_.playsFailSound)
        game_.sound.playSound(levelFailSound);
}

void ClassicLevel::onPhaseChanged() {
    instructions_.remove();
    smileyTimer_.cancel();
    cannonLocked_ = false;
    armoury_.followPhase();
}

void ClassicLevel::onPauseButton() {
    Level::onPauseButton();
    // Set after the base class has run, so this value stands whatever that did to the button.
    retryButton_->isActive = variations_.retryAnswersInPause;
}

void ClassicLevel::onRetryButton() {
    if (variations_.retryIsCounted)
        countRetry(game_);
    Level::onRetryButton();
}

} // namespace quobble
