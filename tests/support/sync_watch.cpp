/*
 * Replaces fsync and fdatasync with versions that report to the registered listener, if there is
 * one, and then make the system call. A SyncWatch holds that registration for its lifetime, under
 * the mutex that reporting takes too.
 */
#include "support/sync_watch.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>

namespace quobble {
namespace {

struct Listener {
    std::mutex mutex;
    std::function<void(int, SyncCall)> heard;
};

Listener& listener() {
    static Listener one;
    return one;
}

void hear(int descriptor, SyncCall call) {
    Listener& watch = listener();
    const std::scoped_lock lock(watch.mutex);
    if (watch.heard)
        watch.heard(descriptor, call);
}

} // namespace

SyncWatch::SyncWatch(std::function<void(int descriptor, SyncCall call)> heard) {
    const std::scoped_lock lock(listener().mutex);
    if (listener().heard)
        throw std::logic_error("another watch already hears the syncs");
    listener().heard = std::move(heard);
}

SyncWatch::~SyncWatch() {
    // Waits for a running callback, so what it captured may go once this returns.
    const std::scoped_lock lock(listener().mutex);
    listener().heard = nullptr;
}

} // namespace quobble

// The parameters are named as the C library's declarations name them.
extern "C" int fsync(int fd) {
    quobble::hear(fd, quobble::SyncCall::Fsync);
    // Calling fsync by name here would come back into this function without end.
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fildes) {
    quobble::hear(fildes, quobble::SyncCall::Fdatasync);
    return static_cast<int>(syscall(SYS_fdatasync, fildes));
}
