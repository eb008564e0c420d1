#pragma once

#include "engine/node.h"
#include "engine/tween.h"

#include <deque>

namespace quobble {

/// The running tweens of one scene. Game code reaches them through `Node::animate`.
class Tweens {
public:
    void add(Node& node, Tween tween);
    void cancel(const Node& node);

    /// Starts those whose delay is over.
    void startDue();
    void tick();

private:
    enum class State { Waiting, Running, Done };

    struct Entry {
        Node* node;
        Tween goal;
        Duration startsAt;
        State state = State::Waiting;
        Pose from;
    };

    void start(std::size_t index);
    void advance(Entry& entry) const;

    /// Oldest first. A deque, because callbacks add to it while an entry is in use.
    std::deque<Entry> entries_;
    Duration now_{};
};

} // namespace quobble
