#include "desktop/window/music_stream.h"
#include "support/process.h"
#include "support/slow_file.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace quobble {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t held = musicHeadBytes + musicAheadBytes;
/// Ahead of the decoder once the thread has caught up, which reads again only once there is room for a piece.
constexpr std::size_t surelyAhead = musicAheadBytes - musicReadBytes;
constexpr std::size_t mebibyte = std::size_t{1} << 20;
/// Of a frame of the game's music, which its decoder reads one at a time.
constexpr std::size_t frameBytes = 1044;

/// The stream of a file, which it closes as it goes.
struct Stream {
    // Each a piece of its own, so that no stream takes over the thread of another's.
    Stream(SlowFile& file, Troubles& troubles)
        : stream(openMusicStream(file.open(), std::to_string(++streams), troubles.listener())) {}
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() { close(); }

    void close() {
        if (stream)
            SDL_RWclose(std::exchange(stream, nullptr));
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
    static inline int streams = 0;
};

/// Where a read of the thread's waits for the file: once the decoder has used the start and a piece of what follows, a
/// frame at a time.
void holdTheThreadInARead(SlowFile& file, const Stream& music) {
    ASSERT_TRUE(eventually([&] { return file.furthest() >= held; }));
    file.hold();
    ASSERT_EQ(music.read(musicHeadBytes + musicReadBytes).size(), musicHeadBytes + musicReadBytes);
    ASSERT_TRUE(eventually([&] { return file.readsHeld() == 1; }));
}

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
                                   musicHeadBytes + surelyAhead - beforeTheEnd - 2 * frameBytes}) {
        SlowFile file(length);
        Troubles troubles;
        const Stream music(file, troubles);
        ASSERT_TRUE(music.stream);
        EXPECT_TRUE(music.read(length - beforeTheEnd) == file.bytes(0, length - beforeTheEnd)) << loop;
        ASSERT_TRUE(eventually([&] { return file.bytesRead() >= length - beforeTheEnd + surelyAhead; })) << loop;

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

// Whatever opens the stream never waits for the disk: the stream's thread reads the file's size and start, and the
// stream's reads wait for them; nothing else of the file is read before the disk answers.
TEST(MusicStreamTest, TheOpeningReadsNothingOfTheFile) {
    SlowFile file(mebibyte);
    file.hold();
    Troubles troubles;
    std::unique_ptr<Stream> music;
    std::thread::id opener;
    auto opening = std::async(std::launch::async, [&] {
        opener = std::this_thread::get_id();
        music = std::make_unique<Stream>(file, troubles);
    });
    const bool opened = eventually([&] { return opening.wait_for(0s) == std::future_status::ready; });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(eventually([&] { return file.readsHeld() == 1; }));
    EXPECT_EQ(file.readsOn(opener), 0);
    file.release();
    opening.wait();
    ASSERT_TRUE(music->stream);
    EXPECT_EQ(SDL_RWsize(music->stream), static_cast<Sint64>(mebibyte));
    EXPECT_TRUE(music->read(held) == file.bytes(0, held));
    EXPECT_THAT(troubles.said(), testing::IsEmpty());
}

// It is read as the stream opens, and every read after that is answered from memory, in whatever order.
TEST(MusicStreamTest, AShortPieceIsHeldWhole) {
    for (const std::size_t length : {std::size_t{1000}, held}) {
        SlowFile file(length);
        Troubles troubles;
        const Stream music(file, troubles);
        ASSERT_TRUE(music.stream);
        ASSERT_TRUE(eventually([&] { return file.bytesRead() == length; })) << length;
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

// The thread reads a piece once the decoder has used as much, not the few hundred bytes of each of its frames. However
// late the thread wakes, it never reads more often than that.
TEST(MusicStreamTest, TheFileIsReadInPiecesOfTheBuffersNotOfTheDecoders) {
    SlowFile file(mebibyte);
    Troubles troubles;
    const Stream music(file, troubles);
    ASSERT_TRUE(music.stream);
    ASSERT_TRUE(eventually([&] { return file.furthest() >= held; }));
    const int before = file.reads();
    // As the decoder takes its frames while the music plays, though faster, so that the thread has time to wake
    // between two of them.
    constexpr std::size_t frames = 200;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        ASSERT_EQ(music.read(frameBytes).size(), frameBytes);
        std::this_thread::sleep_for(1ms);
    }
    // Each piece may be split at the ring's end.
    EXPECT_LE(file.reads() - before, 2 * static_cast<int>(frames * frameBytes / musicReadBytes + 1));
}

// A read of the thread's that was under way as the decoder went elsewhere brings the bytes of the place before, which
// are not handed over as if they were of the new place.
TEST(MusicStreamTest, AReadForThePlaceBeforeASeekIsNotTakenForTheNewOne) {
    constexpr std::size_t length = mebibyte;
    constexpr Sint64 elsewhere = length / 2;
    SlowFile file(length);
    Troubles troubles;
    const Stream music(file, troubles);
    ASSERT_TRUE(music.stream);
    holdTheThreadInARead(file, music);
    ASSERT_EQ(SDL_RWseek(music.stream, elsewhere, RW_SEEK_SET), elsewhere);
    file.release();
    EXPECT_TRUE(music.read(frameBytes) == file.bytes(elsewhere, frameBytes));
}

// The close waits for no read of the disk: a thread that is in one ends once the disk answers, and only then lets go of
// the file. Out of a read, the thread is joined, and the file closed before the close returns.
TEST(MusicStreamTest, TheCloseJoinsTheThreadUnlessItWaitsForTheDisk) {
    for (const bool inARead : {false, true}) {
        SlowFile file(mebibyte);
        Troubles troubles;
        Stream music(file, troubles);
        ASSERT_TRUE(music.stream);
        if (inARead)
            holdTheThreadInARead(file, music);
        else
            ASSERT_TRUE(eventually([&] { return file.furthest() >= held; }));

        std::thread::id closer;
        auto closing = std::async(std::launch::async, [&] {
            closer = std::this_thread::get_id();
            music.close();
        });
        EXPECT_TRUE(eventually([&] { return closing.wait_for(0s) == std::future_status::ready; })) << inARead;
        if (!inARead) {
            EXPECT_EQ(file.closedOn(), std::optional(closer)) << "joined";
            continue;
        }
        EXPECT_EQ(file.closedOn(), std::nullopt);
        file.release();
        EXPECT_TRUE(eventually([&] { return file.closedOn().has_value(); }));
        EXPECT_THAT(troubles.said(), testing::IsEmpty());
    }
}

} // namespace
} // namespace quobble
