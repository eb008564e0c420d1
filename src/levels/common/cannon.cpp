/*
 * Draws the cannon from two pieces: a stand added straight to the parent, and a group of parts
 * that `moveTo()` shifts up and down. Changing the form empties the group, and the code then
 * relies on the references to the old parts being null. The shelf and wheels belong to the normal
 * form, so the methods that move them test for them first, while `pointAt()` needs a barrel to be
 * there.
 */
#include "levels/common/cannon.h"

#include "core/anim/sprites.h"

namespace quobble {
namespace {

constexpr Vec2 standPosition{69, 212};
/// The barrel's pictures point up and to the right.
constexpr float barrelTilt = 45;
constexpr Duration turnTime = 5ms;

} // namespace

Cannon::Cannon(Group& parent, std::string_view shelfPicture)
    : parent_(parent), shelfPicture_(shelfPicture), group_(parent.addGroup()) {
    rebuild(BallKind::Normal, startY);
    // `rebuild()` sets the rear wheel level with the barrel; this lifts it to its riding height,
    // 231 - 10 = 221.
    moveTo(startY);
    // The stand was added to the parent after the group and would otherwise cover it.
    group_.toFront();
}

void Cannon::rebuild(BallKind kind, float barrelY) {
    group_.clear();
    switch (kind) {
    case BallKind::Normal:
        replaceStand("ball-stand-2.png", {48, 153}, standPosition);
        addNormalParts(barrelY);
        break;
    case BallKind::Bouncy:
        replaceStand("cannon-stand-bouncy.png", {39, 155}, standPosition);
        barrel_ = anim::cannonBouncyAnim(group_);
        break;
    case BallKind::Metal:
        replaceStand("cannon-stand-metal.png", {37, 153}, standPosition);
        barrel_ = anim::cannonMetalAnim(group_);
        break;
    }
    barrel_->setY(barrelY);
}

void Cannon::replaceWithBombStand() {
    group_.clear();
    replaceStand("stand.png", {40, 73}, {80, 251});
}

void Cannon::replaceStand(std::string_view picture, Size size, Vec2 position) {
    stand_.remove();
    stand_ = parent_.addImage(picture, size, position);
}

// Later parts are drawn over earlier ones, so the barrel lies between the mount and the middle and
// front wheels.
void Cannon::addNormalParts(float y) {
    if (!shelfPicture_.empty())
        shelf_ = group_.addImage(shelfPicture_, {50, 11}, {40, y + 20});
    rearWheel_ = group_.addImage("cannon-circle-3.png", {30, 30}, {51, y});
    mount_ = group_.addImage("cannon-circle-4.png", {51, 51}, {x, y});
    barrel_ = anim::cannonAnim(group_);
    middleWheel_ = group_.addImage("cannon-circle-2.png", {40, 40}, {x, y});
    frontWheel_ = group_.addImage("cannon-circle-1.png", {30, 30}, {x, y});
}

void Cannon::moveTo(float y) {
    if (barrel_)
        barrel_->setY(y);
    if (shelf_)
        shelf_->setY(y + 21);
    // `mount_` answers for the wheels too, since they are added together.
    if (!mount_)
        return;
    rearWheel_->setY(y - rearWheelRise);
    mount_->setY(y);
    middleWheel_->setY(y);
    frontWheel_->setY(y);
}

void Cannon::pointAt(float degrees) {
    // A shot straight to the right (0) turns the picture by 45; one at -45 leaves it unturned.
    barrel_->animate({.rotation = degrees + barrelTilt, .time = turnTime});
}

void Cannon::kickRearWheel(float degrees) {
    if (rearWheel_)
        rearWheel_->animate({.rotation = degrees + barrelTilt - 20, .time = turnTime});
}

void Cannon::spinCannonWheels() {
    if (!mount_)
        return;
    frontWheel_->turnBy(10);
    middleWheel_->turnBy(-10);
    rearWheel_->turnBy(-7);
}

} // namespace quobble
