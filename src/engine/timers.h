#pragma once

#include "engine/time.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quobble {

using Action = std::function<void()>;

class Timer;

/// A clock that advances a tick at a time, and the timers that run on it. They end with it.
class Timers {
public:
    Timers() = default;
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    Timer after(Duration delay, Action action);
    /// Repeats `times` times, or for ever. The schedule doesn't drift, so a short period fires twice in some ticks.
    Timer every(Duration period, Action action, std::optional<int> times = {});
    /// The frame event: runs once in every tick.
    Timer everyTick(Action action);

    /// Advances one tick and fires what has fallen due, earliest first.
    void tick();
    // The two halves of `tick`, for an owner with work to do in between.
    void advance() { now_ += Ticks{1}; }
    void fireDue();

private:
    friend class Timer;
    struct Entry;

    Entry* firstDueBy(Duration time) const;

    std::vector<std::shared_ptr<Entry>> entries_;
    /// While a timer fires, this is the time it was due, so that a chain of timers keeps its schedule too.
    Duration now_{};
};

/// A handle on a timer. It doesn't own the timer, and is harmless when empty or when the timer has ended.
class Timer {
public:
    Timer() = default;

    /// Running or paused: neither cancelled nor run out.
    bool isLive() const;
    void cancel();
    /// Keeps the time that is left.
    void pause();
    void resume();

private:
    friend class Timers;
    explicit Timer(std::weak_ptr<Timers::Entry> entry) : entry_(std::move(entry)) {}

    std::weak_ptr<Timers::Entry> entry_;
};

} // namespace quobble
