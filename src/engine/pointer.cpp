#include "engine/pointer.h"

#include "engine/group.h"

#include <algorithm>
#include <utility>

namespace quobble {
namespace {

/// A finger that strays less than this has not moved, so that a shaky click is still a tap.
constexpr float slop = 4;

} // namespace

void Pointer::down(Vec2 position, Layers layers) {
    abandon();
    finger_ = Finger{.start = position, .position = position};
    sendTouch(audienceAt(position, layers), {TouchPhase::Began, position, position});
}

void Pointer::move(Vec2 position, Layers layers) {
    if (!finger_ || (!finger_->moved && length(position - finger_->start) < slop))
        return;
    finger_->moved = true;
    finger_->position = position;
    sendTouch(touchAudience(position, layers), {TouchPhase::Moved, position, finger_->start, bool{focus_}});
}

void Pointer::up(Vec2 position, Layers layers) {
    if (!finger_)
        return;
    const Finger finger = *std::exchange(finger_, std::nullopt);
    const bool tapped = !finger.moved && length(position - finger.start) < slop;
    // Fixed first, so that what the touch's end puts on the screen doesn't get the same finger's tap.
    const Audience tapAudience = tapped ? audienceAt(position, layers) : Audience{};
    const Audience audience = touchAudience(position, layers);
    const bool held{std::exchange(focus_, {})};
    sendTouch(audience, {TouchPhase::Ended, position, finger.start, held});
    sendTap(tapAudience, position);
}

void Pointer::abandon() {
    cancelFocus();
    finger_.reset();
}

void Pointer::giveFocus(Node& node) {
    if (hasFocus(node) || !finger_)
        return;
    cancelFocus();
    focus_ = node;
}

void Pointer::releaseFocus(const Node& holder) {
    if (hasFocus(holder))
        focus_ = {};
}

void Pointer::cancelFocus() {
    if (focus_ && finger_)
        sendTouch({std::exchange(focus_, {})}, {TouchPhase::Cancelled, finger_->position, finger_->start, true});
}

Pointer::Audience Pointer::audienceAt(Vec2 position, Layers layers) {
    std::vector<Node*> found;
    for (Group* root : layers)
        gather(*root, position, false, found);
    Audience audience;
    for (Node* node : found)
        audience.emplace_back(*node);
    return audience;
}

// `overheard` says that an enclosing group listens. A node that no one would hear of needn't be tested.
void Pointer::gather(Node& node, Vec2 position, bool overheard, std::vector<Node*>& found) {
    if (!node.visible)
        return;
    overheard = overheard || node.touchListener_ || node.tapListener_;
    if (const auto* group = dynamic_cast<Group*>(&node)) {
        for (auto child = group->children().rbegin(); child != group->children().rend(); ++child)
            gather(**child, position, overheard, found);
    } else if (overheard && node.placement().toFrame.covers(node.size(), position)) {
        for (Node* next = &node; next && std::ranges::find(found, next) == found.end(); next = next->parent())
            found.push_back(next);
    }
}

Pointer::Audience Pointer::touchAudience(Vec2 position, Layers layers) const {
    return focus_ ? Audience{focus_} : audienceAt(position, layers);
}

// The listeners are called through copies, since one may replace or remove itself.
void Pointer::sendTouch(const Audience& audience, const Touch& touch) {
    for (const NodeRef<>& node : audience) {
        if (node && node->touchListener_ && TouchListener{node->touchListener_}(touch))
            return;
    }
}

void Pointer::sendTap(const Audience& audience, Vec2 position) {
    for (const NodeRef<>& node : audience) {
        if (node && node->tapListener_ && TapListener{node->tapListener_}(position))
            return;
    }
}

} // namespace quobble
