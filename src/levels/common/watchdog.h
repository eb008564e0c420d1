#pragma once

#include "levels/common/balls.h"
#include "levels/common/devils.h"

namespace quobble {

/// Decides, once a second after the last shot, whether anything can still happen. It goes by horizontal speeds alone,
/// and brakes what is nearly still so that a level doesn't drag on.
class Watchdog {
public:
    static constexpr Duration period = 1s;

    /// Something else that may yet knock a devil down.
    struct Awaited {
        NodeRef<> node;
        /// It is waited for while it rolls this fast.
        float speed = 0;
        /// The devils aren't braked meanwhile either.
        bool sparesDevils = false;
    };

    /// A ball on the floor is stopped below this speed.
    float floorRestSpeed = 20;
    /// Whether each ball it looks at is brought to the front.
    bool raisesBalls = false;

    Watchdog(Balls& balls, Devils& devils) : balls_(balls), devils_(devils) {}

    void waitFor(Awaited awaited) { awaited_.push_back(std::move(awaited)); }
    bool findsAllAtRest();

private:
    bool isWaiting(bool sparingDevils) const;
    bool brakeDevils();
    bool brakeBall(Ball& ball) const;

    Balls& balls_;
    Devils& devils_;
    std::vector<Awaited> awaited_;
};

} // namespace quobble
