#pragma once

#include "engine/body.h"
#include "engine/canvas.h"
#include "engine/touch.h"
#include "engine/tween.h"

#include <cassert>
#include <memory>
#include <string>

namespace quobble {

class Group;
class Scene;

/// The properties of a node that can change smoothly, in the coordinates of its group.
struct Pose {
    Vec2 position;
    float rotation = 0;
    Scale scale = 1;
    float alpha = 1;
};

/// One thing in a scene. Its group owns it; a reference stays valid until the end of the event that removes it.
class Node {
public:
    Node(Scene& scene, Size size, Vec2 position);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    std::string name;
    /// A hidden node is neither drawn nor touched, but its body stays solid.
    bool visible = true;
    /// The point of its rectangle that stands at its position: (0, 0) is the top left corner, (1, 1) the bottom right.
    Vec2 anchor{0.5F, 0.5F};

    Scene& scene() const { return scene_; }
    Group* parent() const { return parent_; }
    virtual Size size() const { return size_; }

    const Pose& pose() const { return pose_; }
    Vec2 position() const { return pose_.position; }
    float x() const { return pose_.position.x; }
    float y() const { return pose_.position.y; }
    float rotation() const { return pose_.rotation; }
    float alpha() const { return pose_.alpha; }

    // The setters jump: the window shows the new value at once. A body goes along, and gains no velocity.
    void setPosition(Vec2 position);
    void setX(float x) { setPosition({x, y()}); }
    void setY(float y) { setPosition({x(), y}); }
    void setRotation(float degrees);
    void setScale(Scale scale);
    void setAlpha(float alpha);

    // One tick's worth of a continuous motion: the window shows the way there too.
    void glideTo(const Pose& pose);
    void glideBy(Vec2 offset);
    void turnBy(float degrees);

    /// Takes the properties it names away from this node's earlier tweens, whose callbacks still run.
    void animate(Tween tween);
    /// Ends this node's tweens where they stand, without their callbacks.
    void stopAnimating();

    void toFront();
    void toBack();
    /// Takes it out of the scene with its children, body, tweens and listeners. Removing it twice does nothing.
    void remove();
    bool isRemoved() const { return removed_; }

    /// A node has one listener of each kind; `nullptr` removes it.
    void onTouch(TouchListener listener);
    void onTap(TapListener listener);
    /// Keeps every touch and tap on it from the nodes behind.
    void swallowTouches();
    /// Gives this node alone the rest of the current touch, wherever the finger goes.
    void takeFocus();
    void releaseFocus();
    /// If it has the focus, it loses it and its listener hears that the touch is cancelled.
    void cancelFocus();

    /// Gives it a body where it stands, turned as it is. The body lives in the coordinates of the node's group.
    Body& addBody(const BodyDef& definition);
    Body* body() const { return body_.get(); }

    /// Where its rectangle is in the frame after the last tick.
    Placement placement() const;
    /// `blend` runs from 0 (the last tick but one) to 1 (the last tick).
    void draw(Canvas& canvas, const Placement& outer, float blend) const;

protected:
    virtual void paint(Canvas& canvas, const Placement& placement, float blend) const = 0;
    virtual void retire();

private:
    friend class Body;
    friend class Group;
    friend class Pointer;
    template <class T>
    friend class NodeRef;

    Placement placeIn(const Placement& outer, const Pose& pose) const;
    void rememberPose();

    Scene& scene_;
    Group* parent_ = nullptr;
    Size size_;
    Pose pose_;
    /// The pose before tick `glidedAt_`, the last in which the node moved smoothly.
    Pose previous_;
    Ticks glidedAt_{-1};
    bool removed_ = false;
    TouchListener touchListener_;
    TapListener tapListener_;
    std::unique_ptr<Body> body_;
    /// What `NodeRef` watches. Made on demand, and dropped at the removal.
    std::shared_ptr<bool> lifeline_;
};

/// A handle on a node that may be removed, by itself or with its group. It is empty from that moment.
template <class T = Node>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T& node) : node_(&node) { // NOLINT(google-explicit-constructor): reads as the reference it stands for
        if (!node.removed_ && !node.lifeline_)
            node.lifeline_ = std::make_shared<bool>();
        lifeline_ = node.lifeline_;
    }

    T* get() const { return lifeline_.expired() ? nullptr : node_; }
    explicit operator bool() const { return get() != nullptr; }
    /// Using a node that is gone is a fault of the caller's: ask `get` or `bool` first where it may be.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* node = get();
        assert(node && "the node of this handle has been removed");
        return *node;
    }

    /// Removes the node, if it is still there.
    void remove() const {
        if (T* node = get())
            node->remove();
    }

private:
    T* node_ = nullptr;
    std::weak_ptr<bool> lifeline_;
};

} // namespace quobble
