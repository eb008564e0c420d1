#include "desktop/window/music_stream.h"

#include "desktop/c_handle.h"

#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace quobble {
namespace {

/// Of each read of the file.
constexpr std::size_t chunkBytes = std::size_t{16} << 10;
constexpr auto heldWhole = static_cast<Sint64>(musicHeadBytes + musicAheadBytes);

void closeFile(SDL_RWops* file) {
    SDL_RWclose(file);
}

using File = CHandle<SDL_RWops, closeFile>;

/// The places in the file are counted in bytes from its start. The part that follows the start, which the thread keeps
/// ahead of the decoder, is read round and round: past the file's end comes the first byte after the start again.
class MusicStream {
public:
    MusicStream(File file, Sint64 size, std::function<void(const std::string&)> unreadable)
        : file_(std::move(file)), size_(size), unreadable_(std::move(unreadable)),
          head_(static_cast<std::size_t>(size <= heldWhole ? size : static_cast<Sint64>(musicHeadBytes))),
          from_(headEnd()) {}

    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    ~MusicStream() {
        {
            const std::scoped_lock lock(mutex_);
            ending_ = true;
        }
        wanted_.notify_one();
        if (feeder_.joinable())
            feeder_.join();
    }

    /// Reads the file's start, and sets the thread going where there is more. Whether the start could be read.
    bool start() {
        if (SDL_RWread(file_.get(), head_.data(), 1, head_.size()) != head_.size())
            return false;
        if (headEnd() < size_) {
            ahead_.resize(musicAheadBytes);
            feeder_ = std::thread([this] { feed(); });
        }
        return true;
    }

    Sint64 size() const { return size_; }

    std::size_t read(std::byte* into, std::size_t wanted) {
        std::size_t got = 0;
        while (got < wanted && place_ < size_) {
            std::unique_lock lock(mutex_);
            if (broken_)
                break;
            std::size_t length = 0;
            if (place_ < headEnd()) {
                length = std::min(wanted - got, static_cast<std::size_t>(headEnd() - place_));
                std::memcpy(into + got, head_.data() + place_, length);
            } else {
                moveTo(place_);
                fed_.wait(lock, [this] { return held_ > 0 || broken_; });
                if (broken_)
                    break;
                length =
                    std::min({wanted - got, held_, ahead_.size() - first_, static_cast<std::size_t>(size_ - place_)});
                std::memcpy(into + got, ahead_.data() + first_, length);
                drop(length);
            }
            place_ += static_cast<Sint64>(length);
            got += length;
        }
        return got;
    }

    Sint64 seek(Sint64 offset, int whence) {
        const Sint64 place = offset + (whence == RW_SEEK_CUR ? place_ : whence == RW_SEEK_END ? size_ : 0);
        const std::scoped_lock lock(mutex_);
        if (broken_)
            return SDL_SetError("the music's file can't be read");
        if (place < 0)
            return SDL_SetError("a place before the music's start");
        place_ = place;
        // What follows the start comes next, from wherever the decoder was.
        if (place_ < size_ && headEnd() < size_)
            moveTo(std::max(place_, headEnd()));
        return place_;
    }

private:
    Sint64 headEnd() const { return static_cast<Sint64>(head_.size()); }

    /// Under the lock: the bytes ahead begin at `place`, which follows the start. Those before it are dropped where
    /// they are held; elsewhere the thread is sent there.
    void moveTo(Sint64 place) {
        const Sint64 round = size_ - headEnd();
        const auto distance = static_cast<std::size_t>((place - from_ + round) % round);
        if (distance <= held_) {
            drop(distance);
            return;
        }
        from_ = place;
        held_ = 0;
        ++moves_;
        wanted_.notify_one();
    }

    /// Under the lock: the first bytes ahead are read, and their room is free for more.
    void drop(std::size_t length) {
        if (length == 0)
            return;
        first_ = (first_ + length) % ahead_.size();
        held_ -= length;
        from_ += static_cast<Sint64>(length);
        if (from_ >= size_)
            from_ -= size_ - headEnd();
        wanted_.notify_one();
    }

    void feed() {
        pthread_setname_np(pthread_self(), "quobble music");
        const std::string trouble = readAhead();
        if (!trouble.empty())
            unreadable_(trouble);
        // SDL keeps what it has to say for each thread, and would otherwise keep this one's to the program's end.
        SDL_TLSCleanup();
    }

    /// Until the stream closes, or the file fails; then what went wrong. No lock is held while the disk is read.
    std::string readAhead() {
        Sint64 fileAt = headEnd();
        std::unique_lock lock(mutex_);
        while (true) {
            wanted_.wait(lock, [this] { return ending_ || held_ < ahead_.size(); });
            if (ending_)
                return {};
            const unsigned moves = moves_;
            Sint64 at = from_ + static_cast<Sint64>(held_);
            if (at >= size_)
                at -= size_ - headEnd();
            const std::size_t end = (first_ + held_) % ahead_.size();
            const std::size_t length = std::min(
                {chunkBytes, ahead_.size() - held_, ahead_.size() - end, static_cast<std::size_t>(size_ - at)});
            lock.unlock();

            // The room that it reads into is nobody else's until it is counted as held.
            SDL_ClearError();
            const bool there = at == fileAt || SDL_RWseek(file_.get(), at, RW_SEEK_SET) == at;
            const std::size_t read = there ? SDL_RWread(file_.get(), ahead_.data() + end, 1, length) : 0;
            lock.lock();
            if (read == 0) {
                broken_ = true;
                lock.unlock();
                fed_.notify_all();
                const char* error = SDL_GetError();
                return *error != '\0' ? error : "it was cut short";
            }
            fileAt = at + static_cast<Sint64>(read);
            if (moves == moves_) {
                held_ += read;
                fed_.notify_all();
            }
        }
    }

    /// The thread's alone once it runs.
    File file_;
    const Sint64 size_;
    const std::function<void(const std::string&)> unreadable_;
    /// The file's first bytes, or all of it where that is short. Read before the thread runs, and never changed.
    std::vector<std::byte> head_;
    /// The decoder's, which reads and seeks on one thread at a time.
    Sint64 place_ = 0;

    std::mutex mutex_;
    /// The thread tells the decoder that more is held, or that the file failed.
    std::condition_variable fed_;
    /// The decoder tells the thread that there is room, or another place to read from, or that the stream closes.
    std::condition_variable wanted_;
    /// A ring of the bytes ahead, `held_` of them from `first_`, which are those of the file from `from_` on.
    std::vector<std::byte> ahead_;
    std::size_t first_ = 0;
    std::size_t held_ = 0;
    Sint64 from_;
    /// Counts the times the thread was sent elsewhere, so that what it read for the last place is not taken for the
    /// new.
    unsigned moves_ = 0;
    bool broken_ = false;
    bool ending_ = false;
    std::thread feeder_;
};

MusicStream& streamOf(SDL_RWops* stream) {
    return *static_cast<MusicStream*>(stream->hidden.unknown.data1);
}

} // namespace

SDL_RWops* openMusicStream(SDL_RWops* file, std::function<void(const std::string& trouble)> unreadable) {
    File owned(file);
    const Sint64 size = SDL_RWsize(file);
    if (size < 0)
        return nullptr;
    auto music = std::make_unique<MusicStream>(std::move(owned), size, std::move(unreadable));
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream || !music->start()) {
        if (stream)
            SDL_FreeRW(stream);
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = music.release();
    stream->size = [](SDL_RWops* self) { return streamOf(self).size(); };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) { return streamOf(self).seek(offset, whence); };
    stream->read = [](SDL_RWops* self, void* into, std::size_t size, std::size_t count) {
        return size == 0 ? 0 : streamOf(self).read(static_cast<std::byte*>(into), size * count) / size;
    };
    stream->write = [](SDL_RWops* /*self*/, const void* /*from*/, std::size_t /*size*/, std::size_t /*count*/) {
        SDL_SetError("the music's stream is read only");
        return std::size_t{0};
    };
    stream->close = [](SDL_RWops* self) {
        delete &streamOf(self);
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

} // namespace quobble
