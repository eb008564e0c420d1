#pragma once

#include "engine/disk_work.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quobble {

/// Writes the saves and uses the table on a thread of its own, one job at a time, in the order in which the game posts
/// them, so that no tick of the game's loop waits for the disk. Each job marks disk work from its post to its end.
///
/// The loop owns the mailbox's end that drains: what a job hands back runs there, between two ticks, in the order in
/// which the jobs handed it back. A job that throws hands its exception back the same way, and the drain throws it on
/// the loop, as the call would have thrown there. The thread starts with the first post.
class SaveWriter {
public:
    using Job = std::function<void()>;

    SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    /// Finishes every job posted so far, and ends the thread.
    ~SaveWriter();

    /// Returns at once; the job runs after every job posted before it.
    void post(Job job);
    /// Returns once every job posted so far has run. Within a job it returns at once, as that job runs last so far.
    void finish();
    /// Runs the job after every earlier one, and returns once it has run, throwing what it threw.
    void call(const Job& job);

    /// For a job: `reply` runs on the loop at its next drain, unless the job's replies were disowned meanwhile.
    void handBack(Job reply);
    /// On the loop: what the jobs posted so far hand back, or have handed back and the loop hasn't drained, is dropped
    /// from now on, but for what they throw. A reset of all progress disowns them as it is posted, as whatever they
    /// would do on the loop, such as a menu's mark of the table in the profile, would write back what it deletes.
    void disownReplies();
    /// On the loop: runs what the jobs handed back so far, in order. Says whether there was anything.
    bool drain();
    /// On the loop: finishes and drains until nothing more is handed back, as the driver does after each command and
    /// the quit before its last use.
    void finishAndDrain();

    /// Whether the caller is one of this writer's jobs.
    bool isWriting() const;
    /// Finishes, and ends the thread until the next post, so that a fork finds no write under way and the child can
    /// write too.
    void rest();

private:
    /// Looks at what the game never needs to: how many jobs wait.
    friend struct SaveWriterPeer;

    struct Posted {
        Job job;
        DiskWork work;
    };

    void run();
    /// How many of the jobs posted so far have not begun.
    std::size_t queued();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable done_;
    std::deque<Posted> jobs_;
    /// Jobs posted, and jobs run, since the start.
    std::uint64_t postedCount_ = 0;
    std::uint64_t doneCount_ = 0;
    bool stopping_ = false;
    struct Reply {
        Job run;
        /// The number of the job that handed it back, counted from 1 in the order of posting; none for what a job
        /// threw, or for what the loop hands back itself.
        std::optional<std::uint64_t> job;
    };
    std::vector<Reply> replies_;
    /// The replies of the jobs numbered up to this are dropped.
    std::uint64_t disowned_ = 0;
    /// Started by a post where none runs; only the loop starts and ends it.
    std::thread thread_;
};

} // namespace quobble
