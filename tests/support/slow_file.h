#pragma once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quobble {

using Bytes = std::vector<std::byte>;

/// Holds up the reads of a disk, under the mutex of whatever is read from it.
class DiskHold {
public:
    explicit DiskHold(std::mutex& mutex) : mutex_(mutex) {}

    void hold() {
        const std::scoped_lock lock(mutex_);
        held_ = true;
    }

    void release() {
        {
            const std::scoped_lock lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }

    /// Of the reads that wait for the disk to be let go.
    int readsHeld() const {
        const std::scoped_lock lock(mutex_);
        return readsHeld_;
    }

    /// Under the lock of the mutex: until the disk is let go.
    void await(std::unique_lock<std::mutex>& lock) {
        ++readsHeld_;
        released_.wait(lock, [this] { return !held_; });
        --readsHeld_;
    }

private:
    std::mutex& mutex_;
    std::condition_variable released_;
    bool held_ = false;
    int readsHeld_ = 0;
};

/// A file in memory, whose reads can be held up, as a busy disk holds them, or fail from a place on, as a file that
/// was cut short or a failing disk does.
class SlowFile {
public:
    explicit SlowFile(std::size_t size) : bytes_(size) {
        std::independent_bits_engine<std::mt19937, 8, unsigned> random;
        std::ranges::generate(bytes_, [&] { return static_cast<std::byte>(random()); });
    }
    explicit SlowFile(Bytes bytes) : bytes_(std::move(bytes)) {}
    SlowFile(const SlowFile&) = delete;
    SlowFile& operator=(const SlowFile&) = delete;

    /// A stream's thread that was in a read as the stream closed closes the file once the read is over.
    ~SlowFile() {
        std::unique_lock lock(mutex_);
        closing_.wait_for(lock, std::chrono::minutes(1), [this] { return !opened_ || closedOn_; });
    }

    Bytes bytes(std::size_t from, std::size_t length) const {
        const auto start = bytes_.begin() + static_cast<std::ptrdiff_t>(from);
        return {start, start + static_cast<std::ptrdiff_t>(length)};
    }

    /// For the stream to take.
    SDL_RWops* open() {
        {
            const std::scoped_lock lock(mutex_);
            opened_ = true;
        }
        SDL_RWops* file = SDL_AllocRW();
        file->hidden.unknown.data1 = this;
        file->size = [](SDL_RWops* self) { return of(self).size(); };
        file->seek = [](SDL_RWops* self, Sint64 offset, int whence) { return of(self).seek(offset, whence); };
        file->read = [](SDL_RWops* self, void* into, std::size_t size, std::size_t count) {
            return of(self).read(static_cast<std::byte*>(into), size * count) / size;
        };
        file->close = [](SDL_RWops* self) {
            of(self).closed();
            SDL_FreeRW(self);
            return 0;
        };
        return file;
    }

    /// The thread that closed it, once one has.
    std::optional<std::thread::id> closedOn() const {
        const std::scoped_lock lock(mutex_);
        return closedOn_;
    }

    void hold() { disk_.hold(); }
    void release() { disk_.release(); }

    /// Reads from the place on find nothing, and say why where `error` is given.
    void failFrom(std::size_t place, std::optional<std::string> error) {
        const std::scoped_lock lock(mutex_);
        failsFrom_ = place;
        error_ = std::move(error);
    }

    std::size_t bytesRead() const {
        const std::scoped_lock lock(mutex_);
        return bytesRead_;
    }

    std::size_t furthest() const {
        const std::scoped_lock lock(mutex_);
        return furthest_;
    }

    /// Of the reads, seeks and looks at the size, which all wait for the disk.
    int readsOn(std::thread::id thread) const {
        const std::scoped_lock lock(mutex_);
        return readsOn_.contains(thread) ? readsOn_.at(thread) : 0;
    }

    int reads() const {
        const std::scoped_lock lock(mutex_);
        return std::accumulate(readsOn_.begin(), readsOn_.end(), 0,
                               [](int sum, const auto& reads) { return sum + reads.second; });
    }

    /// How many bytes the last read asked for.
    std::size_t lastAsked() const {
        const std::scoped_lock lock(mutex_);
        return lastAsked_;
    }

    /// Of the reads, seeks and looks at the size that wait for the file to be let go.
    int readsHeld() const { return disk_.readsHeld(); }

private:
    static SlowFile& of(SDL_RWops* file) { return *static_cast<SlowFile*>(file->hidden.unknown.data1); }

    /// A disk that is held up holds up a look at the file's end too.
    void awaitTheDisk(std::unique_lock<std::mutex>& lock) {
        ++readsOn_[std::this_thread::get_id()];
        disk_.await(lock);
    }

    Sint64 size() {
        std::unique_lock lock(mutex_);
        awaitTheDisk(lock);
        return static_cast<Sint64>(bytes_.size());
    }

    Sint64 seek(Sint64 offset, int whence) {
        std::unique_lock lock(mutex_);
        awaitTheDisk(lock);
        place_ = static_cast<std::size_t>(offset + (whence == RW_SEEK_CUR   ? static_cast<Sint64>(place_)
                                                    : whence == RW_SEEK_END ? static_cast<Sint64>(bytes_.size())
                                                                            : 0));
        return static_cast<Sint64>(place_);
    }

    std::size_t read(std::byte* into, std::size_t wanted) {
        std::unique_lock lock(mutex_);
        lastAsked_ = wanted;
        awaitTheDisk(lock);
        const std::size_t end = std::min({place_ + wanted, bytes_.size(), failsFrom_});
        if (place_ >= end) {
            if (error_)
                SDL_SetError("%s", error_->c_str());
            return 0;
        }
        const std::size_t length = end - place_;
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(place_), length, into);
        bytesRead_ += length;
        place_ = end;
        furthest_ = std::max(furthest_, place_);
        return length;
    }

    Bytes bytes_;
    mutable std::mutex mutex_;
    DiskHold disk_{mutex_};
    std::size_t place_ = 0;
    std::size_t failsFrom_ = SIZE_MAX;
    std::optional<std::string> error_;
    std::size_t bytesRead_ = 0;
    std::size_t furthest_ = 0;
    std::map<std::thread::id, int> readsOn_;
    std::size_t lastAsked_ = 0;
    bool opened_ = false;
    std::optional<std::thread::id> closedOn_;
    std::condition_variable closing_;

    void closed() {
        // Under the lock, as the file may go as soon as it is told.
        const std::scoped_lock lock(mutex_);
        closedOn_ = std::this_thread::get_id();
        closing_.notify_all();
    }
};

/// What a stream says is unreadable.
struct Troubles {
    std::vector<std::string> said() const {
        const std::scoped_lock lock(mutex);
        return lines;
    }

    /// For the stream or the player to tell.
    std::function<void(const std::string&)> listener() {
        return [this](const std::string& trouble) {
            const std::scoped_lock lock(mutex);
            lines.push_back(trouble);
        };
    }

    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

} // namespace quobble
