/*
 * Holds a node's pose and works out where and how it is drawn. The setters write the current and
 * the previous pose alike, while the glides leave the previous one behind, and `draw` blends the
 * two if the node glided at the scene's present age. Removal ends the focus and the tweens, then
 * passes the ownership to the scene.
 */
#include "engine/node.h"

#include "engine/scene.h"
#include "engine/stage.h"

#include <cmath>

namespace quobble {
namespace {

// Angles blend as plain numbers: 350 to 370 passes through 360, but 350 to 10 turns back through
// 180.
Pose between(const Pose& from, const Pose& to, float share) {
    return {.position = from.position + (to.position - from.position) * share,
            .rotation = std::lerp(from.rotation, to.rotation, share),
            .scale = lerp(from.scale, to.scale, share),
            .alpha = std::lerp(from.alpha, to.alpha, share)};
}

} // namespace

Node::Node(Scene& scene, Size size, Vec2 position) : scene_(scene), size_(size), pose_{.position = position} {}

Node::~Node() = default;

void Node::setPosition(Vec2 position) {
    // Writing both poses keeps a jump from being blended, even after a glide in the same tick; the
    // other properties of that glide still blend.
    previous_.position = pose_.position = position;
    if (body_)
        body_->followNode();
}

void Node::setRotation(float degrees) {
    previous_.rotation = pose_.rotation = degrees;
    if (body_)
        body_->followNode();
}

void Node::setScale(Scale scale) {
    previous_.scale = pose_.scale = scale;
}

void Node::setAlpha(float alpha) {
    previous_.alpha = pose_.alpha = alpha;
}

void Node::glideTo(const Pose& pose) {
    // The body is told of changes in position and rotation only, so a glide in scale or alpha
    // doesn't touch it.
    const bool moves = pose.position != pose_.position || pose.rotation != pose_.rotation;
    rememberPose();
    pose_ = pose;
    if (body_ && moves)
        body_->followNode();
}

void Node::glideBy(Vec2 offset) {
    Pose pose = pose_;
    pose.position = pose.position + offset;
    glideTo(pose);
}

void Node::turnBy(float degrees) {
    Pose pose = pose_;
    pose.rotation += degrees;
    glideTo(pose);
}

void Node::rememberPose() {
    // Only the first glide of a tick stores the pose, so that several add up to one motion: from x
    // = 10, glides by 3 and 2 are drawn as one way from 10 to 15.
    if (glidedAt_ != scene_.age()) {
        glidedAt_ = scene_.age();
        previous_ = pose_;
    }
}

void Node::animate(Tween tween) {
    scene_.tweens_.add(*this, std::move(tween));
}

void Node::stopAnimating() {
    scene_.tweens_.cancel(*this);
}

void Node::toFront() {
    if (parent_)
        parent_->insert(*this);
}

void Node::toBack() {
    if (parent_)
        parent_->sendToBack(*this);
}

void Node::remove() {
    // Children retired along with their group stop here too, and so does a node that has no
    // parent.
    if (removed_ || !parent_)
        return;
    retire();
    // The scene's list now owns the node, so it outlives this call, and a listener can remove its
    // own node.
    scene_.removed_.push_back(parent_->release(*this));
}

void Node::retire() {
    releaseFocus();
    stopAnimating();
    removed_ = true;
    // Handles hold only weak pointers to this, so they turn empty now, although the object still
    // exists.
    lifeline_.reset();
}

void Node::onTouch(TouchListener listener) {
    touchListener_ = std::move(listener);
    // A focused node gets the touch alone, so without a listener nobody would hear the rest of it.
    if (!touchListener_)
        releaseFocus();
}

void Node::onTap(TapListener listener) {
    tapListener_ = std::move(listener);
}

void Node::swallowTouches() {
    onTouch([](const Touch&) { return true; });
    onTap([](Vec2) { return true; });
}

void Node::takeFocus() {
    scene_.stage().pointer_.giveFocus(*this);
}

void Node::releaseFocus() {
    scene_.stage().pointer_.releaseFocus(*this);
}

void Node::cancelFocus() {
    if (scene_.stage().pointer_.hasFocus(*this))
        scene_.stage().cancelFocus();
}

Body& Node::addBody(const BodyDef& definition) {
    // A second call replaces the earlier body and destroys it, which ends references to that one.
    body_ = std::make_unique<Body>(scene_.physics(), *this, definition);
    return *body_;
}

Placement Node::placement() const {
    return placeIn(parent_ ? parent_->placement() : Placement{}, pose_);
}

void Node::draw(Canvas& canvas, const Placement& outer, float blend) const {
    if (!visible)
        return;
    const Placement placement = placeIn(outer, glidedAt_ == scene_.age() ? between(previous_, pose_, blend) : pose_);
    // Alpha is multiplied down the tree, so a group at 0 spares the drawing of everything below
    // it.
    if (placement.alpha > 0)
        paint(canvas, placement, blend);
}

Placement Node::placeIn(const Placement& outer, const Pose& pose) const {
    const Size extent = size();
    // Moves the rectangle's centre so that the anchor lands on the position: anchor (0, 0) with a
    // size of 100 by 40 gives (50, 20), and (0.5, 0.5) gives no shift. Turning and scaling
    // therefore go about the anchor.
    const Transform centring{.origin = {(0.5F - anchor.x) * extent.width, (0.5F - anchor.y) * extent.height}};
    return {.toFrame = outer.toFrame * Transform::from(pose.position, pose.rotation, pose.scale) * centring,
            .size = extent,
            .alpha = outer.alpha * pose.alpha};
}

} // namespace quobble
