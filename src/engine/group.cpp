/*
 * Keeps the tree of nodes: a group owns its children in one vector whose order is the painting
 * order, the last in front. A new node and one moved from another group both come in through
 * `adopt`; `release` takes a child out and hands its ownership to the caller. Drawing and retiring
 * pass down the same vector.
 */
#include "engine/group.h"

#include <algorithm>
#include <cassert>

namespace quobble {

template <class T, class... Arguments>
T& Group::add(Arguments&&... arguments) {
    auto node = std::make_unique<T>(scene(), std::forward<Arguments>(arguments)...);
    // Taken before the move. It stays good as the vector grows, because the vector holds pointers
    // and not the nodes themselves.
    T& added = *node;
    adopt(std::move(node));
    return added;
}

Group& Group::addGroup() {
    return add<Group>();
}

Image& Group::addImage(std::string_view picture, Size size, Vec2 position) {
    return add<Image>(std::string(picture), size, position);
}

Sprite& Group::addSprite(const FrameList& frames, Size size, Vec2 position) {
    return add<Sprite>(frames, size, position);
}

Text& Group::addText(std::string text, Font font, Vec2 position) {
    return add<Text>(std::move(text), font, position);
}

Shape& Group::addRectangle(Size size, Vec2 position) {
    return add<Shape>(Shape::Outline::Rectangle, size, position);
}

Shape& Group::addCircle(float radius, Vec2 position) {
    return add<Shape>(Shape::Outline::Circle, Size{2 * radius, 2 * radius}, position);
}

Button& Group::addButton(const ButtonLook& look, Vec2 position, Action onRelease) {
    auto& button = add<Button>(look, position);
    button.onRelease = std::move(onRelease);
    return button;
}

void Group::insert(Node& node) {
    assert(&node.scene() == &scene());
    const bool inFrontAlready = !children_.empty() && children_.back().get() == &node;
    // A removed node is left alone, as it may have no parent left to release it.
    if (!inFrontAlready && !node.isRemoved())
        adopt(node.parent_->release(node));
}

void Group::clear() {
    // Each `remove` takes the last child out through `release`, which ends the loop. In a removed
    // group the children are already retired and `remove` returns at once, so without the first
    // test the loop would not end.
    while (!isRemoved() && !children_.empty())
        children_.back()->remove();
}

void Group::forEachLeaf(const std::function<void(const Node&)>& visit) const {
    for (const auto& child : children_) {
        if (const auto* group = dynamic_cast<const Group*>(child.get()))
            group->forEachLeaf(visit);
        else
            visit(*child);
    }
}

void Group::adopt(std::unique_ptr<Node> node) {
    node->parent_ = this;
    // A child that joins a removed group is retired as well, as the children it had at its removal
    // were.
    if (isRemoved())
        node->retire();
    children_.push_back(std::move(node));
}

// `child` must be one of this group's children, since the place found is used as it is. The
// pointer is moved out before the erase, which would otherwise destroy the node.
std::unique_ptr<Node> Group::release(Node& child) {
    const auto place = std::ranges::find(children_, &child, &std::unique_ptr<Node>::get);
    std::unique_ptr<Node> released = std::move(*place);
    children_.erase(place);
    released->parent_ = nullptr;
    return released;
}

void Group::sendToBack(Node& child) {
    const auto place = std::ranges::find(children_, &child, &std::unique_ptr<Node>::get);
    // Brings the child to index 0 and shifts those before it up by one: A, B, C with C sent back
    // becomes C, A, B.
    std::rotate(children_.begin(), place, place + 1);
}

void Group::paint(Canvas& canvas, const Placement& placement, float blend) const {
    for (const auto& child : children_)
        child->draw(canvas, placement, blend);
}

void Group::retire() {
    Node::retire();
    // The children keep their parent and their place, since only the node that `remove` was called
    // on is released.
    for (const auto& child : children_)
        child->retire();
}

} // namespace quobble
