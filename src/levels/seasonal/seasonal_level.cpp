/*
 * Runs one seasonal level from a look and a record. The constructor builds the scene, wires up the
 * input and starts play. A touch on the background then goes through aimListener() to fire(),
 * while a drag on the cannon goes to dragTo(), which takes the loaded ball along. The level is won
 * when the last devil lands, and lost when checkLevelEnd() finds no balls left and everything at
 * rest. aimEnabled_, aimLocked_ and recoilTimer_ hold back input in between, and onPhaseChanged()
 * resets the first two.
 */
#include "levels/seasonal/seasonal_level.h"

#include "core/anim/sprites.h"
#include "core/panels/skip_screen.h"
#include "levels/common/cannon_drag.h"
#include "levels/objects/eye_ball.h"

#include <utility>

namespace quobble {
namespace {

constexpr Font hudFont{"Helvetica", 24};
constexpr Duration completeScreenDelay = 1500ms;

std::string ballsLeftLabel(int count) {
    return ": " + std::to_string(count);
}

} // namespace

// Members are initialised in the order the class declares them, so addScenery() and addHud() run
// before cannon_, queue_ and aim_ exist. They may use only what Level has set up, such as game_
// and field_.
SeasonalLevel::SeasonalLevel(Game& game, const SeasonLook& look, const SeasonalRecord& record)
    : Level(game, record), background_(addScenery(look, record.variations)), ballsLeftText_(addHud(look)),
      cannon_(field_.group, "ball-stand-s1.png"), queue_(cannon_, field_.balls, look.ball),
      aim_(field_.group, cannon_) {
    const SeasonalVariations& variations = record.variations;
    addMuzzleParts();
    field_.addObjects(record, look.furnishings);
    if (!variations.blinkLots.empty())
        blinkEyes(field_, variations.blinkLots);
    for (int index = 0; index < record.ballCount; ++index) {
        Node& ball = field_.group.addImage(look.ball, Balls::normalSize, Balls::waitingPlace);
        field_.balls.load(index, ball, BallKind::Normal);
    }
    // The loop leaves every ball at the waiting place, so the loaded one still has to be put on
    // the barrel. This needs a ballCount of at least 1.
    field_.balls.loaded()->node->setPosition(cannon_.barrel()->position());
    // The balls were added after aim_, so without this they would be drawn over the marker.
    aim_.targetMarker().toFront();
    completeShadow_ = &addShadow(field_.group, wideShadow);
    completeShadow_->visible = false;
    if (!game.isLastLevel())
        addSkipParts(variations.skipCountY);
    addButtons(variations.retryButton, variations.pauseButton);
    cannon_.group().toFront();

    // Has to follow addSkipParts() and addButtons(), since it wraps the press handlers that the
    // buttons have by now.
    listen();
    startPlay();
}

Node& SeasonalLevel::addScenery(const SeasonLook& look, const SeasonalVariations& variations) {
    Node& background = field_.group.addBackdrop(look.background);
    if (look.decorateBehindArena)
        look.decorateBehindArena(field_.group, variations.haunting);
    field_.addArena(
        {.floorPicture = look.floor, .rightWallX = look.rightWallX, .fullRectangles = variations.fullRectangles});
    if (look.decorateWalls)
        look.decorateWalls(field_.group);
    return background;
}

Text& SeasonalLevel::addHud(const SeasonLook& look) {
    field_.group.addImage(look.ball, Balls::normalSize, {36, 17});
    Text& ballsLeftText = field_.group.addText(ballsLeftLabel(field_.balls.count()), hudFont, {65, 17});
    Text& levelLabelText = field_.group.addText("Level " + std::to_string(game_.currLevel), hudFont, {212, 15});
    ballsLeftText.colour = levelLabelText.colour = look.hudColour;
    ballsLeftText.outline = levelLabelText.outline = look.hudOutline;
    return ballsLeftText;
}

// None of it is ever seen, but the two points ride with the barrel, and a blast that reaches them counts them.
void SeasonalLevel::addMuzzleParts() {
    constexpr Vec2 muzzle{102, 204};
    // Both positions fit the barrel where it first stands, so the welding has to be done before
    // the cannon is dragged. The second point lies 19 to the right of the muzzle and 19 above it.
    for (const Vec2 position : {muzzle, Vec2{121, 185}}) {
        Node& point = field_.group.addCircle(8, position);
        point.setAlpha(0);
        point.addBody({.sensor = true}).weldTo(*cannon_.barrel()->body(), position);
    }
    field_.group.addImage("cloud.png", {23, 40}, muzzle).setAlpha(0);
}

void SeasonalLevel::addSkipParts(float skipCountY) {
    Node& shadow = addShadow(field_.group, wideShadow);
    shadow.visible = false;
    Panel& panel = anim::skipScreen(game_, panels_, attempt_.levelStartTime());
    addResumeChoice(panel, shadow, {"skip-nobut.png", "skip-nobut1.png", {83, 57}}, {290, -198});

    const int skipCount = game_.saves.seasonRecord(game_.gameMode).read().skipCount;
    Button& button = field_.group.addButton({"gameplay-skip-option.png", {}, {51, 33}}, {435, 17});
    Text& count = field_.group.addText(std::to_string(skipCount), {"Arial-BoldMT", 13}, {423, skipCountY});
    count.anchor = {0.5F, 0};
    count.colour = inkColour;
    // Returning here leaves skipBtn_ null, so onPhaseChanged() can't make the greyed button active
    // again.
    if (skipCount <= 0) {
        button.setAlpha(0.5F);
        button.isActive = false;
        return;
    }

    button.onPress = [this] { attempt_.notePauseStart(); };
    button.onRelease = [this, &panel, &shadow] {
        game_.sound.playSound(tapSound);
        holdPlay(panel, shadow);
    };
    skipBtn_ = &button;
}

void SeasonalLevel::listen() {
    background_.onTouch([this](const Touch& touch) {
        aimListener(touch);
        return true;
    });
    listenForDrags(cannon_.group(), {.mayStart = [this] { return phase() == Phase::Playing && !recoilTimer_.isLive(); },
                                     .onMove =
                                         [this](std::optional<float> y) {
                                             if (y)
                                                 dragTo(*y);
                                         }});
    for (Button* button : {retryButton_, pauseButton_, skipBtn_}) {
        if (!button)
            continue;
        // The capture takes the old handler out before the new one replaces it, so a press runs
        // both. Calling listen() twice would wrap the wrapper.
        button->onPress = [this, notePress = std::move(button->onPress)] {
            aimEnabled_ = false;
            if (notePress)
                notePress();
        };
    }

    timers().every(Cannon::wheelPeriod, [this] {
        if (phase() == Phase::Playing)
            cannon_.spinCannonWheels();
    });
    field_.devils.onIdle = [this](Devil&) { game_.sound.playSound(devilAngrySound); };
    field_.devils.onLanded = [this](Devil&) {
        if (field_.devils.allLanded())
            win();
    };
}

void SeasonalLevel::dragTo(float y) {
    cannon_.moveTo(y);
    queue_.followCannon();
    if (const Ball* ball = field_.balls.loaded())
        ball->node->setY(y);
}

void SeasonalLevel::aimListener(const Touch& touch) {
    // The exchange comes last, so the flag is set again only during unlocked play. After a press
    // on a button it yields false once: that event is dropped, and the next one gets through.
    if (phase() != Phase::Playing || aimLocked_ || !std::exchange(aimEnabled_, true))
        return;

    Ball* ball = field_.balls.loaded();
    switch (touch.phase) {
    case TouchPhase::Began:
        background_.takeFocus();
        aim_.begin(touch.position);
        if (ball)
            ball->began = true;
        break;
    case TouchPhase::Moved:
        background_.takeFocus();
        aim_.follow(touch.position);
        break;
    case TouchPhase::Ended:
        aim_.end();
        // The mark sits on the ball, not on the touch, so a finger that went down before this ball
        // was loaded doesn't shoot it on lifting.
        if (ball && ball->began)
            fire(touch.position);
        break;
    case TouchPhase::Cancelled: break;
    }
}

void SeasonalLevel::fire(Vec2 finger) {
    launch(cannon_, Aim::launchAngle(cannon_.barrel()->position(), finger));
    queue_.advance();
    // The callback is empty because only isLive() matters: for 300ms after a shot, mayStart in
    // listen() refuses a drag.
    recoilTimer_ = timers().after(300ms, [] {});
    ballsLeftText_.setText(ballsLeftLabel(field_.balls.left()));
    devilLaughAfterShot();
}

void SeasonalLevel::devilLaughAfterShot() {
    for (const Devil& devil : field_.devils) {
        if (random().coinFlip()) {
            game_.sound.playSound(devilLaughSound);
            devil.sprite.play(anim::devilLaughFrames);
        }
    }
}

void SeasonalLevel::win() {
    // The panel and the shadow share one delay, so both start to move 1500ms after the last devil
    // lands.
    completeLevel({}).animate({.y = panelShownY, .delay = completeScreenDelay});
    completeShadow_->visible = true;
    completeShadow_->animate({.alpha = 1, .delay = completeScreenDelay});
}

void SeasonalLevel::checkLevelEnd() {
    if (field_.balls.left() > 0)
        return;
    // Aiming is shut off as soon as the balls are gone, but the level isn't lost until everything
    // lies still: a ball that is still rolling may yet bring down the last devil and win.
    aimLocked_ = true;
    background_.cancelFocus();
    if (!field_.watchdog.findsAllAtRest())
        return;
    failLevel(0ms);
    game_.sound.playSound(levelFailSound);
}

void SeasonalLevel::onPhaseChanged() {
    // Both flags start afresh in each phase, so a lock left by the last ball doesn't carry over
    // into a new try. Outside play, aimListener() stops at its phase test whatever they hold.
    aimEnabled_ = true;
    aimLocked_ = false;
    if (skipBtn_)
        skipBtn_->isActive = phase() == Phase::Playing;
    if (phase() != Phase::Playing)
        field_.devils.cancelWakeUps();
}

} // namespace quobble
