#include "desktop/window/music_stream.h"

#include "desktop/c_handle.h"

#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace quobble {
namespace {

constexpr auto heldWhole = static_cast<Sint64>(musicHeadBytes + musicAheadBytes);

void closeFile(SDL_RWops* file) {
    SDL_RWclose(file);
}

using File = CHandle<SDL_RWops, closeFile>;

/// The places in the file are counted in bytes from its start. The part that follows the start, which the thread keeps
/// ahead of the decoder, is read round and round: past the file's end comes the first byte after the start again.
///
/// Everything that the thread touches is shared with it, so that a thread that is left in a read of the disk at the
/// close touches nothing freed when the disk answers.
class MusicStream {
public:
    MusicStream(File file, std::string piece, std::function<void(const std::string&)> unreadable)
        : shared_(std::make_shared<Shared>(std::move(file), std::move(piece), std::move(unreadable))) {
        if (takeOverALeftThread())
            return;
        feeder_ = std::thread(serve, shared_);
        // Named from here, so that it has its name as soon as the stream is open.
        pthread_setname_np(feeder_.native_handle(), "quobble music");
    }

    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    ~MusicStream() {
        Threads& threads = leftThreads();
        std::unique_lock threadsLock(threads.mutex);
        bool reading = false;
        {
            const std::scoped_lock lock(shared_->mutex);
            shared_->ending = true;
            reading = shared_->reading;
        }
        shared_->wanted.notify_one();
        // Out of a read, it sees the end before it reads again.
        if (reading) {
            leave(threads);
            return;
        }
        threadsLock.unlock();
        feeder_.join();
    }

    Sint64 size() {
        Shared& shared = *shared_;
        std::unique_lock lock(shared.mutex);
        return shared.awaitStart(lock) ? shared.size : SDL_SetError("the music's file can't be read");
    }

    std::size_t read(std::byte* into, std::size_t wanted) {
        Shared& shared = *shared_;
        std::size_t got = 0;
        std::unique_lock lock(shared.mutex);
        if (!shared.awaitStart(lock))
            return 0;
        lock.unlock();
        while (got < wanted && place_ < shared.size) {
            lock.lock();
            if (shared.broken || shared.ending)
                break;
            std::size_t length = 0;
            if (place_ < shared.headEnd()) {
                length = std::min(wanted - got, static_cast<std::size_t>(shared.headEnd() - place_));
                std::memcpy(into + got, shared.head.data() + place_, length);
            } else {
                shared.moveTo(place_);
                shared.fed.wait(lock, [&shared] { return shared.held > 0 || shared.broken || shared.ending; });
                if (shared.broken || shared.ending)
                    break;
                length = std::min({wanted - got, shared.held, shared.ahead.size() - shared.first,
                                   static_cast<std::size_t>(shared.size - place_)});
                std::memcpy(into + got, shared.ahead.data() + shared.first, length);
                shared.drop(length);
            }
            place_ += static_cast<Sint64>(length);
            got += length;
            lock.unlock();
        }
        return got;
    }

    Sint64 seek(Sint64 offset, int whence) {
        Shared& shared = *shared_;
        std::unique_lock lock(shared.mutex);
        if (!shared.awaitStart(lock) || shared.broken)
            return SDL_SetError("the music's file can't be read");
        const Sint64 place = offset + (whence == RW_SEEK_CUR ? place_ : whence == RW_SEEK_END ? shared.size : 0);
        if (place < 0)
            return SDL_SetError("a place before the music's start");
        place_ = place;
        // What follows the start comes next, from wherever the decoder was.
        if (place_ < shared.size && shared.headEnd() < shared.size)
            shared.moveTo(std::max(place_, shared.headEnd()));
        return place_;
    }

    void abandon() {
        {
            const std::scoped_lock lock(shared_->mutex);
            shared_->ending = true;
        }
        shared_->fed.notify_all();
        shared_->wanted.notify_one();
    }

private:
    struct Shared {
        Shared(File file, std::string piece, std::function<void(const std::string&)> unreadable)
            : file(std::move(file)), piece(std::move(piece)), unreadable(std::move(unreadable)) {}

        Sint64 headEnd() const { return static_cast<Sint64>(head.size()); }

        /// Under the lock, until the file's size and start are read, or the file failed or the stream closes. Whether
        /// they were read and the stream is still open.
        bool awaitStart(std::unique_lock<std::mutex>& lock) {
            fed.wait(lock, [this] { return started || broken || ending; });
            return started && !ending;
        }

        /// Under the lock: the bytes ahead begin at `place`, which follows the start. Those before it are dropped
        /// where they are held; elsewhere the thread is sent there.
        void moveTo(Sint64 place);
        /// Under the lock: the first bytes ahead are read, and their room is free for more.
        void drop(std::size_t length);
        void feed();
        /// Of the file's size and start, with no lock held. What went wrong, if anything did.
        std::string readStart();
        /// Until the stream closes, or the file fails; then what went wrong. No lock is held while the disk is read.
        std::string readAhead();
        /// Of `length` bytes of the file from where it stands, into the room that follows the bytes held, which may run
        /// round the ring's end. The room is nobody else's until it is counted as held. How many could be read.
        std::size_t readInto(std::size_t end, std::size_t length);

        /// The thread's alone.
        File file;
        const std::string piece;
        const std::function<void(const std::string&)> unreadable;
        /// Of the file, and its first bytes, or all of it where that is short: the thread reads them first, and
        /// nothing else touches them before it has said so, under the lock, by `started`; they never change after.
        Sint64 size = 0;
        std::vector<std::byte> head;

        std::mutex mutex;
        /// The thread tells the decoder that more is held, or that the file failed.
        std::condition_variable fed;
        /// The decoder tells the thread that there is room, or another place to read from, or that the stream
        /// closes.
        std::condition_variable wanted;
        /// A ring of the bytes ahead, `held` of them from `first`, which are those of the file from `from` on.
        std::vector<std::byte> ahead;
        std::size_t first = 0;
        std::size_t held = 0;
        Sint64 from = 0;
        /// Counts the times the thread was sent elsewhere, so that what it read for the last place is not taken for
        /// the new.
        unsigned moves = 0;
        bool started = false;
        bool broken = false;
        bool ending = false;
        /// While the thread reads the file, which it does first, or, where it was taken over, is still in a read of
        /// another stream's.
        bool reading = true;
        /// Under the lock of the threads left: the stream closed while its thread was in a read.
        bool left = false;
    };

    /// The thread of a stream that closed while it was in a read of the disk, until it is back, or another stream of
    /// the same piece takes it over.
    struct Left {
        std::string piece;
        /// The stream that it was in a read of.
        const Shared* from = nullptr;
        std::thread thread;
        /// The stream that took it over, which has its thread, and whose file it reads once it is back.
        std::shared_ptr<Shared> next;
    };

    struct Threads {
        std::mutex mutex;
        std::list<Left> left;
    };

    /// Never destroyed, as a thread may be in a read until the program's end. Its lock goes before any stream's.
    static Threads& leftThreads() {
        static auto* const threads = new Threads;
        return *threads;
    }

    /// One thread serves a stream at a time, and then any that took it over, so that however often a stream of a piece
    /// closes while the disk holds a read up, no more than one thread waits for that disk.
    static void serve(std::shared_ptr<Shared> shared) {
        while (shared) {
            shared->feed();
            shared = successorOf(*shared);
        }
        // SDL keeps what it has to say for each thread, and would otherwise keep this one's to the program's end.
        SDL_TLSCleanup();
    }

    /// Once the thread is done with a stream: the one that took it over, if any. Where none did, the thread is left to
    /// end on its own.
    static std::shared_ptr<Shared> successorOf(const Shared& done);
    /// Under no lock: whether a thread left in a read of this piece serves this stream next, once it is back.
    bool takeOverALeftThread();
    /// Under the lock of the threads left, and once the stream has ended: leaves the thread to end, or to serve the
    /// stream that takes it over, once it is out of the read that it is in.
    void leave(Threads& threads);

    std::shared_ptr<Shared> shared_;
    /// The decoder's, which reads and seeks on one thread at a time.
    Sint64 place_ = 0;
    std::thread feeder_;
};

std::shared_ptr<MusicStream::Shared> MusicStream::successorOf(const Shared& done) {
    Threads& threads = leftThreads();
    const std::scoped_lock lock(threads.mutex);
    if (!done.left)
        return nullptr;
    const auto entry = std::ranges::find(threads.left, &done, &Left::from);
    std::shared_ptr<Shared> next = std::move(entry->next);
    if (!next)
        entry->thread.detach();
    threads.left.erase(entry);
    return next;
}

bool MusicStream::takeOverALeftThread() {
    Threads& threads = leftThreads();
    const std::scoped_lock lock(threads.mutex);
    for (Left& entry : threads.left) {
        if (entry.piece == shared_->piece && entry.thread.joinable()) {
            feeder_ = std::move(entry.thread);
            entry.next = shared_;
            return true;
        }
    }
    return false;
}

void MusicStream::leave(Threads& threads) {
    shared_->left = true;
    // Closed before the thread that it took over was back, it hands the thread back as it was left.
    const auto entry = std::ranges::find(threads.left, shared_, &Left::next);
    if (entry != threads.left.end()) {
        entry->next.reset();
        entry->thread = std::move(feeder_);
        return;
    }
    threads.left.push_back({.piece = shared_->piece, .from = shared_.get(), .thread = std::move(feeder_)});
}

void MusicStream::Shared::moveTo(Sint64 place) {
    const Sint64 round = size - headEnd();
    const auto distance = static_cast<std::size_t>((place - from + round) % round);
    if (distance <= held) {
        drop(distance);
        return;
    }
    from = place;
    held = 0;
    ++moves;
    wanted.notify_one();
}

void MusicStream::Shared::drop(std::size_t length) {
    if (length == 0)
        return;
    first = (first + length) % ahead.size();
    held -= length;
    from += static_cast<Sint64>(length);
    if (from >= size)
        from -= size - headEnd();
    // A read as large as the file's pieces, rather than one for each frame that the decoder takes.
    if (ahead.size() - held >= musicReadBytes && ahead.size() - (held + length) < musicReadBytes)
        wanted.notify_one();
}

void MusicStream::Shared::feed() {
    {
        // A stream that closed before its thread came to it.
        const std::scoped_lock lock(mutex);
        if (ending)
            return;
    }
    std::string trouble = readStart();
    {
        const std::scoped_lock lock(mutex);
        reading = false;
        broken = !trouble.empty();
        started = !broken;
    }
    fed.notify_all();
    if (trouble.empty() && headEnd() < size)
        trouble = readAhead();
    if (!trouble.empty())
        unreadable(trouble);
}

std::string MusicStream::Shared::readStart() {
    SDL_ClearError();
    const Sint64 fileSize = SDL_RWsize(file.get());
    if (fileSize < 0)
        return SDL_GetError();
    head.resize(static_cast<std::size_t>(fileSize <= heldWhole ? fileSize : static_cast<Sint64>(musicHeadBytes)));
    if (SDL_RWread(file.get(), head.data(), 1, head.size()) != head.size()) {
        const char* error = SDL_GetError();
        return *error != '\0' ? error : "it was cut short";
    }
    size = fileSize;
    from = headEnd();
    if (headEnd() < size)
        ahead.resize(musicAheadBytes);
    return {};
}

std::string MusicStream::Shared::readAhead() {
    Sint64 fileAt = headEnd();
    std::unique_lock lock(mutex);
    while (true) {
        wanted.wait(lock, [this] { return ending || ahead.size() - held >= musicReadBytes; });
        if (ending)
            return {};
        const unsigned movesBefore = moves;
        Sint64 at = from + static_cast<Sint64>(held);
        if (at >= size)
            at -= size - headEnd();
        const std::size_t end = (first + held) % ahead.size();
        const std::size_t length = std::min({musicReadBytes, ahead.size() - held, static_cast<std::size_t>(size - at)});
        reading = true;
        lock.unlock();

        SDL_ClearError();
        const bool there = at == fileAt || SDL_RWseek(file.get(), at, RW_SEEK_SET) == at;
        const std::size_t read = there ? readInto(end, length) : 0;
        lock.lock();
        reading = false;
        if (read == 0) {
            broken = true;
            lock.unlock();
            fed.notify_all();
            const char* error = SDL_GetError();
            return *error != '\0' ? error : "it was cut short";
        }
        fileAt = at + static_cast<Sint64>(read);
        if (movesBefore == moves) {
            held += read;
            fed.notify_all();
        }
    }
}

std::size_t MusicStream::Shared::readInto(std::size_t end, std::size_t length) {
    const std::size_t beforeTheRingsEnd = std::min(length, ahead.size() - end);
    const std::size_t read = SDL_RWread(file.get(), ahead.data() + end, 1, beforeTheRingsEnd);
    if (read < beforeTheRingsEnd || read == length)
        return read;
    return read + SDL_RWread(file.get(), ahead.data(), 1, length - read);
}

MusicStream& streamOf(SDL_RWops* stream) {
    return *static_cast<MusicStream*>(stream->hidden.unknown.data1);
}

} // namespace

SDL_RWops* openMusicStream(SDL_RWops* file, std::string piece,
                           std::function<void(const std::string& trouble)> unreadable) {
    File owned(file);
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return nullptr;
    auto music = std::make_unique<MusicStream>(std::move(owned), std::move(piece), std::move(unreadable));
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

void abandonMusicStream(SDL_RWops* stream) {
    streamOf(stream).abandon();
}

} // namespace quobble
