#include "core/saves/save_writer.h"

#include <utility>

namespace quobble {

namespace {

/// The writer whose job the thread runs, if any.
thread_local const SaveWriter* writing = nullptr;

} // namespace

SaveWriter::SaveWriter() = default;

SaveWriter::~SaveWriter() {
    rest();
}

bool SaveWriter::isWriting() const {
    return writing == this;
}

void SaveWriter::rest() {
    if (!thread_.joinable())
        return;
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_one();
    thread_.join();
    stopping_ = false;
}

std::size_t SaveWriter::queued() {
    const std::scoped_lock lock(mutex_);
    return jobs_.size();
}

void SaveWriter::post(Job job) {
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back({.job = std::move(job), .work = DiskWork()});
        ++postedCount_;
    }
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    else
        posted_.notify_one();
}

void SaveWriter::finish() {
    if (isWriting())
        return;
    std::unique_lock lock(mutex_);
    const std::uint64_t awaited = postedCount_;
    done_.wait(lock, [&] { return doneCount_ >= awaited; });
}

void SaveWriter::call(const Job& job) {
    std::exception_ptr thrown;
    if (isWriting()) {
        job();
        return;
    }
    post([&job, &thrown] {
        try {
            job();
        } catch (...) {
            thrown = std::current_exception();
        }
    });
    finish();
    if (thrown)
        std::rethrow_exception(thrown);
}

void SaveWriter::handBack(Job reply) {
    const std::scoped_lock lock(mutex_);
    // The jobs run in the order of posting, so the one that runs is the one after the last that is done.
    replies_.push_back({std::move(reply), isWriting() ? std::optional(doneCount_ + 1) : std::nullopt});
}

void SaveWriter::disownReplies() {
    const std::scoped_lock lock(mutex_);
    disowned_ = postedCount_;
}

bool SaveWriter::drain() {
    std::vector<Reply> replies;
    std::uint64_t disowned = 0;
    {
        const std::scoped_lock lock(mutex_);
        replies.swap(replies_);
        disowned = disowned_;
    }
    std::erase_if(replies, [disowned](const Reply& reply) { return reply.job && *reply.job <= disowned; });
    for (std::size_t at = 0; at < replies.size(); ++at) {
        try {
            replies[at].run();
        } catch (...) {
            // What is left runs at the next drain, after what the throw leads to.
            const std::scoped_lock lock(mutex_);
            replies_.insert(replies_.begin(), std::make_move_iterator(replies.begin() + static_cast<long>(at) + 1),
                            std::make_move_iterator(replies.end()));
            throw;
        }
    }
    return !replies.empty();
}

void SaveWriter::finishAndDrain() {
    do
        finish();
    while (drain());
}

void SaveWriter::run() {
    writing = this;
    std::unique_lock lock(mutex_);
    for (;;) {
        posted_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty())
            return;
        Job job = std::move(jobs_.front().job);
        // Marks the write until the count says that the job has run.
        const DiskWork work = std::move(jobs_.front().work);
        jobs_.pop_front();
        lock.unlock();
        try {
            job();
        } catch (...) {
            // Never disowned: the drain throws it on the loop, as the job's call would have thrown there.
            const std::scoped_lock thrownLock(mutex_);
            replies_.push_back({[thrown = std::current_exception()] { std::rethrow_exception(thrown); }});
        }
        // Gone before the count says so, so that what it captured is let go of before a finish returns.
        job = nullptr;
        lock.lock();
        ++doneCount_;
        done_.notify_all();
    }
}

} // namespace quobble
