#pragma once

#include "engine/node.h"

#include <optional>
#include <span>
#include <vector>

namespace quobble {

/// Turns the movements of one finger into touches and taps, and finds the nodes that hear of them.
class Pointer {
public:
    /// The roots of the scenes that can be touched, front to back.
    using Layers = std::span<Group* const>;

    void down(Vec2 position, Layers layers);
    void move(Vec2 position, Layers layers);
    void up(Vec2 position, Layers layers);
    /// Forgets the touch under way, as when the app is suspended or the scene is left.
    void abandon();

    void giveFocus(Node& node);
    /// Does nothing unless `holder` has the focus.
    void releaseFocus(const Node& holder);
    bool hasFocus(const Node& node) const { return focus_.get() == &node; }
    /// Takes the focus from whoever has it, and tells it so.
    void cancelFocus();

private:
    using Audience = std::vector<NodeRef<>>;

    struct Finger {
        Vec2 start;
        Vec2 position;
        bool moved = false;
    };

    static Audience audienceAt(Vec2 position, Layers layers);
    static void gather(Node& node, Vec2 position, bool overheard, std::vector<Node*>& found);
    Audience touchAudience(Vec2 position, Layers layers) const;
    static void sendTouch(const Audience& audience, const Touch& touch);
    static void sendTap(const Audience& audience, Vec2 position);

    std::optional<Finger> finger_;
    NodeRef<> focus_;
};

} // namespace quobble
