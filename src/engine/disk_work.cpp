#include "engine/disk_work.h"

#include <atomic>
#include <utility>

namespace quobble {
namespace {

/// How many mark a write. A signal's handler reads it, so it takes no lock.
std::atomic<int> underWay = 0;
static_assert(std::atomic<int>::is_always_lock_free);

} // namespace

DiskWork::DiskWork() noexcept {
    ++underWay;
}

DiskWork::DiskWork(DiskWork&& other) noexcept : marks_(std::exchange(other.marks_, false)) {}

DiskWork& DiskWork::operator=(DiskWork&& other) noexcept {
    if (this != &other) {
        if (marks_)
            --underWay;
        marks_ = std::exchange(other.marks_, false);
    }
    return *this;
}

DiskWork::~DiskWork() {
    if (marks_)
        --underWay;
}

bool DiskWork::isUnderWay() noexcept {
    return underWay > 0;
}

} // namespace quobble
