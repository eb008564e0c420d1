#pragma once

namespace quobble {

/// Marks, while it lives, that the game is writing what it holds to the disk: a save, a use of the table of results,
/// or the quit's last writes. Whatever ends the game politely waits until none is under way, as a write cut short
/// loses what it was writing. It may be moved, with what it marks, and asked about in a signal's handler.
class DiskWork {
public:
    DiskWork() noexcept;
    DiskWork(DiskWork&& other) noexcept;
    DiskWork& operator=(DiskWork&& other) noexcept;
    DiskWork(const DiskWork&) = delete;
    DiskWork& operator=(const DiskWork&) = delete;
    ~DiskWork();

    /// Whether any marks a write, on any thread.
    static bool isUnderWay() noexcept;

private:
    bool marks_ = true;
};

} // namespace quobble
