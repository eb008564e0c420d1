#pragma once

#include <functional>

namespace quobble {

/// Which call a sync was made with.
enum class SyncCall { Fsync, Fdatasync };

/// Hears every fsync and fdatasync of the program while it lives: the program has its own, which the game's code
/// linked into it calls in place of the C library's. `heard` gets the descriptor and the call on the syncing thread,
/// before the sync, under a lock that it must not sync under. One at a time.
class SyncWatch {
public:
    explicit SyncWatch(std::function<void(int descriptor, SyncCall call)> heard);
    SyncWatch(const SyncWatch&) = delete;
    SyncWatch& operator=(const SyncWatch&) = delete;
    ~SyncWatch();
};

} // namespace quobble
