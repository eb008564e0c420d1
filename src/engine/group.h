#pragma once

#include "engine/button.h"
#include "engine/shape.h"
#include "engine/sprite.h"
#include "engine/text.h"

#include <vector>

namespace quobble {

/// A node that owns others and draws them in order, later ones in front. It turns and scales about its own origin.
class Group : public Node {
public:
    explicit Group(Scene& scene) : Node(scene, {}, {}) {}

    // Each of these makes a node in front of the group's other children.
    Group& addGroup();
    Image& addImage(std::string_view picture, Size size, Vec2 position);
    /// A picture that fills the frame.
    Image& addBackdrop(std::string_view picture) { return addImage(picture, frameSize, frameCentre); }
    Sprite& addSprite(const FrameList& frames, Size size, Vec2 position);
    Sprite& addSprite(FrameList&&, Size, Vec2) = delete;
    Text& addText(std::string text, Font font, Vec2 position);
    Shape& addRectangle(Size size, Vec2 position);
    Shape& addCircle(float radius, Vec2 position);
    Button& addButton(const ButtonLook& look, Vec2 position, Action onRelease = {});

    /// Moves a node of the same scene to the front of this group. It keeps its coordinates.
    void insert(Node& node);
    /// Removes every child.
    void clear();

    /// Back to front.
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    /// Visits every node below this group that is not a group itself, hidden ones too, back to front.
    void forEachLeaf(const std::function<void(const Node&)>& visit) const;

private:
    friend class Node;

    template <class T, class... Arguments>
    T& add(Arguments&&... arguments);
    void adopt(std::unique_ptr<Node> node);
    std::unique_ptr<Node> release(Node& child);
    void sendToBack(Node& child);

    void paint(Canvas& canvas, const Placement& placement, float blend) const override;
    void retire() override;

    std::vector<std::unique_ptr<Node>> children_;
};

} // namespace quobble
