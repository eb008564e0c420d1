#include "levels/common/aim.h"

#include "core/tuning.h"

namespace quobble {
namespace {

/// The player aims up and to the left of the finger, which would otherwise hide the crosshair.
Vec2 aimPoint(Vec2 finger) {
    return finger - Vec2{targetPos, targetPos};
}

} // namespace

Node& addTargetMarker(Group& group) {
    Image& marker = group.addImage("target-image.png", {55, 55}, {10, 10});
    marker.visible = false;
    return marker;
}

Aim::Aim(Group& group, Cannon& cannon) : cannon_(cannon), targetMarker_(addTargetMarker(group)) {}

void Aim::begin(Vec2 finger) {
    targetMarker_.visible = true;
    targetMarker_.setAlpha(1);
    follow(finger);
}

void Aim::follow(Vec2 finger) {
    targetMarker_.setPosition(aimPoint(finger));
    cannon_.pointAt(angleOf(aimPoint(finger) - cannon_.barrel()->position()));
}

void Aim::end() {
    targetMarker_.setAlpha(0.5F);
}

float Aim::launchAngle(Vec2 muzzle, Vec2 finger) {
    // A long shot drops on its way, so it is sent a little higher than it was aimed.
    const float range = finger.x - muzzle.x;
    const float allowance = range > 300 ? 20 : range > 200 ? 10 : 0;
    return angleOf(aimPoint(finger) - Vec2{allowance, allowance} - muzzle);
}

} // namespace quobble
