/*
 * Runs an aim-and-fire exercise as a loop driven by touches and a timer. Touches move the marker
 * and the barrel until the finger lifts over the arrow, which fires a ball and stops the
 * listening. Then either the devil's contact with the floor ends the shot and reports success, or
 * a periodic check finds everything at rest, rebuilds the stack and listens again. Both outcomes
 * cancel the same timer, so whichever comes first rules out the other.
 */
#include "screens/tutorial/practice_shot.h"

#include "core/anim/constants.h"
#include "engine/scene.h"
#include "levels/common/aim.h"
#include "levels/common/arena.h"
#include "levels/common/balls.h"
#include "levels/common/level_object.h"

#include <algorithm>
#include <utility>

namespace quobble {
namespace {

constexpr float stackX = 336;

constexpr Duration watchPeriod = 1s;
// In pixels a second. Nothing brakes a rolling ball, so one too slow to topple anything counts as still.
constexpr float stillPieceSpeed = 2;
constexpr float stillBallSpeed = 60;

/// Around the head of the arrow that the lesson shows.
constexpr bool isOnArrow(Vec2 point) {
    return 220 < point.x && point.x < 260 && 160 < point.y && point.y < 185;
}

bool isStillOrGone(const Node& node, float stillSpeed) {
    // Beyond `outOfWorldY` a piece may go on falling, so its speed no longer matters there.
    return node.y() > outOfWorldY || length(node.body()->velocity()) < stillSpeed;
}

} // namespace

PracticeShot::PracticeShot(Group& parent, Cannon& cannon, SoundModel& sound)
    : cannon_(cannon), sound_(sound), stack_(parent.addGroup()), targetMarker_(addTargetMarker(parent)) {
    buildStack();
}

void PracticeShot::start(Node& surface, Action onDevilDown) {
    surface_ = surface;
    onDevilDown_ = std::move(onDevilDown);
    targetMarker_.toFront();
    listenForAim();
}

void PracticeShot::buildStack() {
    stack_.clear();
    addPiece("paper-box.png", 272, gameConstants.paperBoxBody);
    addPiece("wood-box.png", 240, gameConstants.woodBoxBody);
    const Node& devil = addPiece("devil-angry-1.png", 208, gameConstants.devilBody);
    devil.body()->onPostCollision = [this](const PostCollision& hit) {
        // The timer is live only during a shot, so contacts before one, and further contacts after
        // `endShot`, don't call `onDevilDown_` again.
        if (hit.other.name == floorName && watchdog_.isLive()) {
            endShot();
            onDevilDown_();
        }
    };
}

Node& PracticeShot::addPiece(std::string_view picture, float y, const Material& material) {
    Image& piece = stack_.addImage(picture, boxSize, {stackX, y});
    piece.addBody({.material = material});
    return piece;
}

void PracticeShot::listenForAim() {
    surface_->onTouch([this](const Touch& touch) {
        aim(touch);
        return true;
    });
}

// Unlike in a level, the shot goes exactly where the finger is.
void PracticeShot::aim(const Touch& touch) {
    const float degrees = angleOf(touch.position - cannon_.barrel()->position());
    if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) {
        targetMarker_.visible = true;
        targetMarker_.setPosition(touch.position);
        cannon_.pointAt(degrees);
    } else if (touch.phase == TouchPhase::Ended && isOnArrow(touch.position)) {
        // Lifting the finger anywhere else fires nothing, and the aiming goes on.
        fire(degrees);
    }
}

void PracticeShot::fire(float degrees) {
    // Keeps a touch from firing a second ball while this one is under way; `checkForMiss` listens
    // again.
    surface_->onTouch(nullptr);
    cannon_.pointAt(degrees);
    cannon_.barrel()->play();
    sound_.playSound(canonFireSound);

    // The ball joins the stack's parent, not the stack, so `isAllStill` can hold it to its own
    // speed limit and `buildStack` doesn't clear it.
    ball_ = stack_.parent()->addImage("box-boy.png", Balls::normalSize, cannon_.barrel()->position());
    ball_->addBody({.material = gameConstants.ballBody}).setVelocity(direction(degrees) * gameConstants.launchSpeed);
    wasStill_ = false;
    watchdog_ = stack_.scene().timers().every(watchPeriod, [this] { checkForMiss(); });
}

void PracticeShot::checkForMiss() {
    const bool still = isAllStill();
    // The exchange stores this look and yields the last, so it takes two still looks in a row:
    // still, moving, still, still ends the shot at the fourth.
    if (!std::exchange(wasStill_, still) || !still)
        return;
    endShot();
    ball_.remove();
    buildStack();
    listenForAim();
}

void PracticeShot::endShot() {
    watchdog_.cancel();
    targetMarker_.visible = false;
}

bool PracticeShot::isAllStill() const {
    return isStillOrGone(*ball_, stillBallSpeed) && std::ranges::all_of(stack_.children(), [](const auto& piece) {
               return isStillOrGone(*piece, stillPieceSpeed);
           });
}

} // namespace quobble
