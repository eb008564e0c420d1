/*
 * Keeps a list of timers against one clock and fires those due, one at a time and earliest first.
 * While an action runs, the clock stands at the time it was due, so that timers set by it count
 * from there. Cancelling only marks an entry; it is erased once firing is over.
 */
#include "engine/timers.h"

#include <cassert>

namespace quobble {

struct Timers::Entry {
    const Timers* clock;
    Action action;
    Duration period;
    Duration due;
    std::optional<int> runsLeft;
    std::optional<Duration> pausedAt;

    // A timer without a limit has no count, which never equals 0, so only `cancel` ends it.
    bool ended() const { return runsLeft == 0; }
};

Timer Timers::after(Duration delay, Action action) {
    return every(delay, std::move(action), 1);
}

Timer Timers::every(Duration period, Action action, std::optional<int> times) {
    // An endless timer with no period would stay due for ever and hang `fireDue`.
    assert(times || period > Duration::zero());
    entries_.push_back(std::make_shared<Entry>(
        Entry{.clock = this, .action = std::move(action), .period = period, .due = now_ + period, .runsLeft = times}));
    return Timer(entries_.back());
}

Timer Timers::everyTick(Action action) {
    return every(Ticks{1}, std::move(action));
}

void Timers::tick() {
    advance();
    fireDue();
}

void Timers::fireDue() {
    const Duration end = now_;
    // A 1 ms timer means "as soon as this handler is done", even when it is set at the very end of a tick.
    while (Entry* entry = firstDueBy(end + 1ms)) {
        now_ = entry->due;
        // Due time and count are settled before the action, so that a timer can cancel itself from
        // within it.
        entry->due += entry->period;
        if (entry->runsLeft)
            --*entry->runsLeft;
        entry->action();
    }
    now_ = end;
    std::erase_if(entries_, [](const auto& entry) { return entry->ended(); });
}

Timers::Entry* Timers::firstDueBy(Duration time) const {
    Entry* first = nullptr;
    for (const auto& entry : entries_) {
        // Of two timers due at the same time, the one added first wins.
        if (entry->due <= time && !entry->ended() && !entry->pausedAt && (!first || entry->due < first->due))
            first = entry.get();
    }
    return first;
}

bool Timer::isLive() const {
    const auto entry = entry_.lock();
    return entry && !entry->ended();
}

void Timer::cancel() {
    if (const auto entry = entry_.lock())
        entry->runsLeft = 0;
}

void Timer::pause() {
    if (const auto entry = entry_.lock(); entry && !entry->pausedAt)
        entry->pausedAt = entry->clock->now_;
}

void Timer::resume() {
    if (const auto entry = entry_.lock(); entry && entry->pausedAt) {
        // A timer due at 500 ms, paused at 200 and resumed at 900 becomes due at 1200, with its
        // 300 ms still to go.
        entry->due += entry->clock->now_ - *entry->pausedAt;
        entry->pausedAt.reset();
    }
}

} // namespace quobble
