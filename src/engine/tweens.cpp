/*
 * Moves nodes from the pose they have when a tween starts towards its goals, one step a tick.
 * Entries wait, run and are done; callbacks may add or cancel tweens at any stage, so the loops go
 * by index and finished entries are erased only at the end of `tick`.
 */
#include "engine/tweens.h"

#include <cmath>

namespace quobble {
namespace {

// The earlier tween loses just the properties that both would change. It runs on for the rest, and
// still calls its `onComplete`.
void takeOver(const Tween& later, Tween& earlier) {
    for (const auto property : {&Tween::x, &Tween::y, &Tween::rotation, &Tween::alpha}) {
        if (later.*property)
            (earlier.*property).reset();
    }
    if (later.scale)
        earlier.scale.reset();
}

} // namespace

void Tweens::add(Node& node, Tween tween) {
    if (node.isRemoved())
        return;
    const Duration startsAt = now_ + tween.delay;
    entries_.push_back({.node = &node, .goal = std::move(tween), .startsAt = startsAt});
}

void Tweens::cancel(const Node& node) {
    for (Entry& entry : entries_) {
        if (entry.node == &node)
            entry.state = State::Done;
    }
}

void Tweens::startDue() {
    // A tween added without a delay by an `onStart` is reached in this same pass.
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (entries_[index].state == State::Waiting && entries_[index].startsAt <= now_)
            start(index);
    }
}

void Tweens::tick() {
    now_ += Ticks{1};
    startDue();
    for (std::size_t index = 0; index < entries_.size(); ++index) { // NOLINT(modernize-loop-convert): it grows
        if (entries_[index].state == State::Running)
            advance(entries_[index]);
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.state == State::Done; });
}

void Tweens::start(std::size_t index) {
    Entry& entry = entries_[index];
    // Age in the list decides, not the time of starting: an older tween that is still waiting out
    // its delay loses its shared properties too.
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
        if (entries_[earlier].node == entry.node)
            takeOver(entry.goal, entries_[earlier].goal);
    }
    // Set before `onStart`, so that a cancel from within it is not overwritten.
    entry.state = State::Running;
    entry.from = entry.node->pose();
    if (entry.goal.onStart)
        entry.goal.onStart();
}

void Tweens::advance(Entry& entry) const {
    const Tween& goal = entry.goal;
    // Counted from when the delay ended, not from the tick that noticed it. A 50 ms delay is over
    // by the second tick, at 66.7 ms, and the tween is then already 16.7 ms along.
    const Duration elapsed = now_ - entry.startsAt;
    const bool finished = elapsed >= goal.time;
    // Testing for the end first makes the last step land on the goal, and keeps a time of zero
    // from dividing by zero.
    const float share = finished ? 1 : static_cast<float>(elapsed.count()) / static_cast<float>(goal.time.count());
    const auto blend = [share](float& value, float from, std::optional<float> to) {
        if (to)
            value = std::lerp(from, *to, share);
    };

    // Starts from the present pose, so properties without a goal keep what others have set.
    Pose pose = entry.node->pose();
    blend(pose.position.x, entry.from.position.x, goal.x);
    blend(pose.position.y, entry.from.position.y, goal.y);
    blend(pose.rotation, entry.from.rotation, goal.rotation);
    blend(pose.alpha, entry.from.alpha, goal.alpha);
    if (goal.scale)
        pose.scale = lerp(entry.from.scale, *goal.scale, share);
    entry.node->glideTo(pose);

    if (finished) {
        entry.state = State::Done;
        if (goal.onComplete)
            goal.onComplete();
    }
}

} // namespace quobble
