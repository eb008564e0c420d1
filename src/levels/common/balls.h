#pragma once

#include "core/sound_model.h"
#include "core/sounds.h"
#include "engine/node.h"
#include "levels/common/ball_kind.h"
#include "levels/common/phase.h"

#include <span>
#include <vector>

namespace quobble {

struct Ball {
    NodeRef<> node;
    BallKind kind = BallKind::Normal;
    /// An aim has begun while this ball was loaded, so letting go fires it.
    bool began = false;
    /// The hard hits of a bouncy ball.
    int collisionCount = 0;
    // The watchdog's notes: the horizontal velocity it last saw, and how often it found that unchanged.
    float preVel = 0;
    int restTicks = 0;

    Body& body() const { return *node->body(); }
};

/// A level's balls, in the order in which they are fired. Until then they wait outside the frame.
class Balls {
public:
    static constexpr Vec2 waitingPlace{-520, 239};
    static constexpr Size normalSize{25, 25};

    Balls(SoundModel& sound, const Phase& phase, int ballCount);

    /// Makes `node` the ball at `index`, in place of any that was there.
    void load(int index, Node& node, BallKind kind);
    /// Sends off the loaded ball.
    void fire(Vec2 from, Vec2 velocity);
    /// Counts the rest as fired.
    void forfeit() { fired_ = count(); }

    int count() const { return static_cast<int>(balls_.size()); }
    int fired() const { return fired_; }
    int left() const { return count() - fired_; }
    /// The next to be fired, or null.
    Ball* loaded() { return left() > 0 ? &at(fired_) : nullptr; }
    Ball& at(int index) { return balls_.at(static_cast<std::size_t>(index)); }
    std::span<Ball> all() { return balls_; }
    /// Nothing when the node is not a ball.
    std::optional<BallKind> kindOf(const Node& node) const;

private:
    void onBallPostCollision(Ball& ball, float force);

    SoundModel& sound_;
    const Phase& phase_;
    std::vector<Ball> balls_;
    int fired_ = 0;
};

} // namespace quobble
