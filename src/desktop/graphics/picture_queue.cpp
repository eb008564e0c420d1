/*
 * Worker threads decode queued pictures oldest first, and a caller later collects each result by
 * name and limit. One mutex guards the map of jobs, their order and the byte count, which change
 * together, but it is released while a picture is decoded.
 */
#include "desktop/graphics/picture_queue.h"

#include <algorithm>
#include <utility>

namespace quobble {
namespace {

std::size_t bytesOf(PixelSize limit) {
    return limit.area() * sizeof(Pixel);
}

} // namespace

PictureQueue::PictureQueue(std::size_t threads) {
    for (std::size_t thread = 0; thread < threads; ++thread)
        threads_.emplace_back([this](const std::stop_token& stop) { work(stop); });
}

PictureQueue::~PictureQueue() {
    for (std::jthread& thread : threads_)
        thread.request_stop();
    changed_.notify_all();
    threads_.clear();
}

void PictureQueue::expect(const std::string& name, const std::filesystem::path& file, PixelSize limit) {
    const std::scoped_lock lock(mutex_);
    Key key{name, limit};
    // A key that is queued already keeps its place and is not charged twice.
    if (!jobs_.try_emplace(key, std::make_shared<Job>(Job{.file = file, .limit = limit})).second)
        return;
    order_.push_back(std::move(key));
    bytes_ += bytesOf(limit);
    // Charged by limit, before the decoded size is known. Three jobs of 20 MiB make 60, so the
    // oldest goes and 40 stay; the newest stays even if it alone exceeds the budget.
    while (bytes_ > budget && order_.size() > 1)
        forgetOldest();
    changed_.notify_one();
}

std::optional<std::optional<Bitmap>> PictureQueue::take(const std::string& name, PixelSize limit) {
    std::unique_lock lock(mutex_);
    const auto found = jobs_.find({name, limit});
    if (found == jobs_.end())
        return std::nullopt;
    const std::shared_ptr<Job> job = found->second;
    jobs_.erase(found);
    std::erase(order_, Key{name, limit});
    bytes_ -= bytesOf(limit);
    // The job has left the map, so no worker can start it any more.
    if (!std::exchange(job->started, true)) {
        lock.unlock();
        return loadPicture(job->file, job->limit);
    }
    changed_.wait(lock, [&] { return job->done; });
    return std::move(job->bitmap);
}

void PictureQueue::forgetOldest() {
    const auto oldest = jobs_.find(order_.front());
    bytes_ -= bytesOf(order_.front().second);
    order_.pop_front();
    // One that a thread is decoding is finished all the same, and then let go.
    jobs_.erase(oldest);
}

void PictureQueue::work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        const auto waiting = std::ranges::find_if(order_, [this](const Key& key) { return !jobs_.at(key)->started; });
        if (waiting == order_.end()) {
            changed_.wait(lock, stop, [this] {
                return std::ranges::any_of(order_, [this](const Key& key) { return !jobs_.at(key)->started; });
            });
            continue;
        }
        // This share keeps the job alive while unlocked, when `take` or `forgetOldest` may erase
        // it from the map.
        const std::shared_ptr<Job> job = jobs_.at(*waiting);
        job->started = true;
        lock.unlock();
        std::optional<Bitmap> bitmap = loadPicture(job->file, job->limit);
        lock.lock();
        job->bitmap = std::move(bitmap);
        job->done = true;
        // Idle workers and callers of `take` wait on the same condition, so all must look.
        changed_.notify_all();
    }
}

} // namespace quobble
