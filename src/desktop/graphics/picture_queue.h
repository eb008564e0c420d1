#pragma once

#include "desktop/graphics/bitmap.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace quobble {

/// Pictures that a scene will show, decoded and shrunk ahead on threads of their own, so that the frame that first
/// shows one finds it ready instead of decoding it while the player waits.
class PictureQueue {
public:
    /// Of the results that wait to be taken, in bytes. The oldest are forgotten beyond it, to be decoded when needed.
    static constexpr std::size_t budget = std::size_t{48} << 20;

    explicit PictureQueue(std::size_t threads);
    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;
    ~PictureQueue();

    /// Has the file decoded and shrunk to `limit`, as `loadPicture` does, unless that is under way already.
    void expect(const std::string& name, const std::filesystem::path& file, PixelSize limit);
    /// What `loadPicture` gives for a picture that was expected at that limit, and is forgotten with this. One that is
    /// still queued is decoded by the caller, and one that is being decoded is waited for. Nothing when it wasn't
    /// expected, or was forgotten. Can be called from several threads at once.
    std::optional<std::optional<Bitmap>> take(const std::string& name, PixelSize limit);

private:
    struct Job {
        std::filesystem::path file;
        PixelSize limit;
        bool started = false;
        bool done = false;
        std::optional<Bitmap> bitmap;
    };
    using Key = std::pair<std::string, PixelSize>;
    using Jobs = std::map<Key, std::shared_ptr<Job>>;

    void work(const std::stop_token& stop);
    void forgetOldest();

    std::mutex mutex_;
    std::condition_variable_any changed_;
    Jobs jobs_;
    /// The keys of `jobs_`, oldest first.
    std::deque<Key> order_;
    std::size_t bytes_ = 0;
    std::vector<std::jthread> threads_;
};

} // namespace quobble
