#pragma once

#include <functional>

namespace quobble {

/// Hears every fsync and fdatasync of the test program while it lives: the program has its own, which the game's code
/// linked into it calls in place of the C library's. `heard` gets the descriptor on the syncing thread, before the
/// sync, under a lock that it must not sync under. One at a time.
class SyncWatch {
public:
    explicit SyncWatch(std::function<void(int descriptor)> heard);
    SyncWatch(const SyncWatch&) = delete;
    SyncWatch& operator=(const SyncWatch&) = delete;
    ~SyncWatch();
};

} // namespace quobble
