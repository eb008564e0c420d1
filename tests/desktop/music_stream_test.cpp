#include "desktop/window/music_stream.h"
#include "support/process.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace quobble {
namespace {

using Bytes = std::vector<std::byte>;

constexpr std::size_t held = musicHeadBytes + musicAheadBytes;
constexpr std::size_t mebibyte = std::size_t{1} << 20;
/// Of a frame of the game's music, which its decoder reads one at a time.
constexpr std::size_t frameBytes = 1044;

/// A file in memory, whose reads can be held up, as a busy disk holds them, or fail from a place on, as a file that
/// was cut short or a failing disk does.
class SlowFile {
public:
    explicit SlowFile(std::size_t size) : bytes_(size) {
        std::independent_bits_engine<std::mt19937, 8, unsigned> random;
        std::ranges::generate(bytes_, [&] { return static_cast<std::byte>(random()); });
    }

    Bytes bytes(std::size_t from, std::size_t length) const {
        const auto start = bytes_.begin() + static_cast<std::ptrdiff_t>(from);
        return {start, start + static_cast<std::ptrdiff_t>(length)};
    }

    /// For the stream to take.
    SDL_RWops* open() {
        SDL_RWops* file = SDL_AllocRW();
        file->hidden.unknown.data1 = this;
        file->size = [](SDL_RWops* self) { return static_cast<Sint64>(of(self).bytes_.size()); };
        file->seek = [](SDL_RWops* self, Sint64 offset, int whence) { return of(self).seek(offset, whence); };
        file->read = [](SDL_RWops* self, void* into, std::size_t size, std::size_t count) {
            return of(self).read(static_cast<std::byte*>(into), size * count) / size;
        };
        file->close = [](SDL_RWops* self) {
            SDL_FreeRW(self);
            return 0;
        };
        return file;
    }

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

    int readsOn(std::thread::id thread) const {
        const std::scoped_lock lock(mutex_);
        return readsOn_.contains(thread) ? readsOn_.at(thread) : 0;
    }

private:
    static SlowFile& of(SDL_RWops* file) { return *static_cast<SlowFile*>(file->hidden.unknown.data1); }

    Sint64 seek(Sint64 offset, int whence) {
        const std::scoped_lock lock(mutex_);
        place_ = static_cast<std::size_t>(offset + (whence == RW_SEEK_CUR   ? static_cast<Sint64>(place_)
                                                    : whence == RW_SEEK_END ? static_cast<Sint64>(bytes_.size())
                                                                            : 0));
        return static_cast<Sint64>(place_);
    }

    std::size_t read(std::byte* into, std::size_t wanted) {
        std::unique_lock lock(mutex_);
        ++readsOn_[std::this_thread::get_id()];
        released_.wait(lock, [this] { return !held_; });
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
    std::condition_variable released_;
    bool held_ = false;
    std::size_t place_ = 0;
    std::size_t failsFrom_ = SIZE_MAX;
    std::optional<std::string> error_;
    std::size_t bytesRead_ = 0;
    std::size_t furthest_ = 0;
    std::map<std::thread::id, int> readsOn_;
};

/// What a stream says is unreadable.
struct Troubles {
    std::vector<std::string> said() const {
        const std::scoped_lock lock(mutex);
        return lines;
    }

    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

/// The stream of a file, which it closes as it goes.
struct Stream {
    Stream(SlowFile& file, Troubles& troubles)
        : stream(openMusicStream(file.open(), [&troubles](const std::string& trouble) {
              const std::scoped_lock lock(troubles.mutex);
              troubles.lines.push_back(trouble);
          })) {}
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        if (stream)
            SDL_RWclose(stream);
    }

    /// As the decoder reads, a frame at a time, up to the stream's end.
    Bytes read(std::size_t length) const {
        Bytes got(length);
        std::size_t done = 0;
        while (done < length) {
            const std::size_t read = SDL_RWread(stream, got.data() + done, 1, std::min(frameBytes, length - done));
            if (read == 0)
                break;
            done += read;
        }
        got.resize(done);
        return got;
    }

    SDL_RWops* stream;
};

/// What the card's thread reads while the file is held up; nothing if it had to wait for the file, or read it.
std::optional<Bytes> readWhileHeld(SlowFile& file, const std::function<Bytes()>& reads) {
    file.hold();
    Bytes got;
    std::atomic<bool> done = false;
    std::atomic<std::thread::id> card;
    std::thread thread([&] {
        card = std::this_thread::get_id();
        got = reads();
        done = true;
    });
    const bool answered = eventually([&] { return done.load(); });
    file.release();
    thread.join();
    return answered && file.readsOn(card) == 0 ? std::optional(got) : std::nullopt;
}

// However long the file, the thread fills the buffer and reads no further; then the card reads all that it holds, and
// plays from the start again, while the disk answers nothing.
TEST(MusicStreamTest, TheCardReadsFromTheBufferWhileTheFileIsHeldUp) {
    for (const std::size_t length : {mebibyte, 8 * mebibyte}) {
        SlowFile file(length);
        Troubles troubles;
        const Stream music(file, troubles);
        ASSERT_TRUE(music.stream);
        ASSERT_TRUE(eventually([&] { return file.furthest() >= held; })) << length;
        EXPECT_EQ(file.furthest(), held) << length;

        Bytes played = file.bytes(0, held);
        const Bytes start = file.bytes(0, musicHeadBytes);
        played.insert(played.end(), start.begin(), start.end());
        EXPECT_TRUE(readWhileHeld(file,
                                  [&] {
                                      Bytes got = music.read(held);
                                      SDL_RWseek(music.stream, 0, RW_SEEK_SET);
                                      const Bytes again = music.read(musicHeadBytes);
                                      got.insert(got.end(), again.begin(), again.end());
                                      return got;
                                  }) == played)
            << length;
        // What follows, once the disk answers.
        EXPECT_TRUE(music.read(frameBytes) == file.bytes(musicHeadBytes, frameBytes)) << length;
        EXPECT_THAT(troubles.said(), testing::IsEmpty());
    }
}

// The decoder plays on to the end while the disk answers nothing, and seeks back to a place near the start, where the
// first frame may begin after a tag: the thread has read on past the end, and the loop reads on without a gap.
TEST(MusicStreamTest, ALoopReadsOnFromTheStartWithoutTheDisk) {
    constexpr std::size_t length = mebibyte;
    constexpr std::size_t beforeTheEnd = musicAheadBytes / 2;
    for (const std::size_t loop : {std::size_t{0}, std::size_t{417}, musicHeadBytes - 1, musicHeadBytes,
                                   musicHeadBytes + musicAheadBytes - beforeTheEnd - 2 * frameBytes}) {
        SlowFile file(length);
        Troubles troubles;
        const Stream music(file, troubles);
        ASSERT_TRUE(music.stream);
        EXPECT_TRUE(music.read(length - beforeTheEnd) == file.bytes(0, length - beforeTheEnd)) << loop;
        ASSERT_TRUE(eventually([&] { return file.bytesRead() >= length - beforeTheEnd + musicAheadBytes; })) << loop;

        Bytes played = file.bytes(length - beforeTheEnd, beforeTheEnd);
        const Bytes looped = file.bytes(loop, 2 * frameBytes);
        played.insert(played.end(), looped.begin(), looped.end());
        EXPECT_TRUE(readWhileHeld(file,
                                  [&] {
                                      Bytes got = music.read(beforeTheEnd + 1);
                                      SDL_RWseek(music.stream, static_cast<Sint64>(loop), RW_SEEK_SET);
                                      const Bytes again = music.read(2 * frameBytes);
                                      got.insert(got.end(), again.begin(), again.end());
                                      return got;
                                  }) == played)
            << loop;
        EXPECT_THAT(troubles.said(), testing::IsEmpty());
    }
}

// It is read at the opening, and every read after that is answered from memory, in whatever order.
TEST(MusicStreamTest, AShortPieceIsHeldWhole) {
    for (const std::size_t length : {std::size_t{1000}, held}) {
        SlowFile file(length);
        Troubles troubles;
        const Stream music(file, troubles);
        ASSERT_TRUE(music.stream);
        EXPECT_EQ(file.bytesRead(), length);
        const auto middle = static_cast<Sint64>(length / 2);

        const Bytes whole = file.bytes(0, length);
        Bytes played = whole;
        played.insert(played.end(), whole.begin() + middle, whole.end());
        played.insert(played.end(), whole.begin(), whole.end());
        EXPECT_TRUE(readWhileHeld(file,
                                  [&] {
                                      Bytes got = music.read(length + 1);
                                      for (const Sint64 place : {middle, Sint64{0}}) {
                                          SDL_RWseek(music.stream, place, RW_SEEK_SET);
                                          const Bytes again = music.read(length + 1);
                                          got.insert(got.end(), again.begin(), again.end());
                                      }
                                      return got;
                                  }) == played)
            << length;
        EXPECT_EQ(SDL_RWsize(music.stream), static_cast<Sint64>(length));
        EXPECT_EQ(file.bytesRead(), length);
    }
}

// The music ends where the file fails, rather than loop on what the buffer holds, and the trouble is told once.
TEST(MusicStreamTest, AFileThatFailsAsItPlaysEndsTheMusicAndSaysSoOnce) {
    constexpr std::size_t length = mebibyte;
    constexpr std::size_t failsFrom = held + 3 * frameBytes;
    for (const auto& [error, said] :
         {std::pair<std::optional<std::string>, std::string>{std::nullopt, "it was cut short"},
          {"Input/output error", "Input/output error"}}) {
        SlowFile file(length);
        Troubles troubles;
        const Stream music(file, troubles);
        ASSERT_TRUE(music.stream);
        file.failFrom(failsFrom, error);

        const Bytes played = music.read(length);
        EXPECT_LE(played.size(), failsFrom) << said;
        EXPECT_TRUE(played == file.bytes(0, played.size())) << said;
        EXPECT_EQ(SDL_RWseek(music.stream, 0, RW_SEEK_SET), -1) << said;
        EXPECT_THAT(music.read(frameBytes), testing::IsEmpty()) << said;
        ASSERT_TRUE(eventually([&] { return !troubles.said().empty(); })) << said;
        EXPECT_THAT(troubles.said(), testing::ElementsAre(said));
    }
}

} // namespace
} // namespace quobble
