#include "desktop/assets.h"
#include "desktop/window/music_player.h"
#include "desktop/window/music_stream.h"
#include "engine/platform.h"
#include "support/files.h"
#include "support/process.h"
#include "support/slow_file.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace quobble {
namespace {

constexpr CardFormat card{.rate = 44100, .channels = 2};
/// What the card takes at a time, as the game opens it.
constexpr int mixBytes = 4096;

Bytes gamesMusic() {
    const std::string file = readFile(Assets::locate() / "background.mp3");
    const auto* bytes = reinterpret_cast<const std::byte*>(file.data());
    return {bytes, bytes + file.size()};
}

/// A player of a file, and the card that mixes it.
struct Played {
    Played(SlowFile& file, Troubles& troubles)
        : player(openMusicStream(file.open(), troubles.listener()), card, troubles.listener()) {}

    /// What one mix of the card's gives, and how many bytes of it are the music's.
    std::pair<Bytes, std::size_t> mix() {
        Bytes mixed(mixBytes);
        const std::size_t music = player.mixInto(reinterpret_cast<Uint8*>(mixed.data()), mixBytes, SDL_MIX_MAXVOLUME);
        return {mixed, music};
    }

    /// All that the card mixes until the piece has played its times.
    Bytes playThrough(int times) {
        player.play(times);
        Bytes all;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (player.isPlaying() && std::chrono::steady_clock::now() < deadline) {
            const auto [mixed, music] = mix();
            all.insert(all.end(), mixed.begin(), mixed.begin() + static_cast<std::ptrdiff_t>(music));
            if (music == 0)
                std::this_thread::yield();
        }
        return all;
    }

    MusicPlayer player;
};

// However long the file is held up, every mix of the card's comes back at once: once the decoder has used all that the
// stream held, the music falls silent, and comes back once the file answers.
TEST(MusicPlayerTest, TheCardMixesSilenceWhileTheFileIsHeldUpAndWaitsForNothing) {
    SlowFile file(gamesMusic());
    Troubles troubles;
    Played played(file, troubles);
    played.player.play(Audio::forever);
    ASSERT_TRUE(eventually([&] { return played.mix().second == mixBytes; }));

    file.hold();
    // Until the decoder has used all that the stream held, and waits for the file while the card mixes on: the card
    // hears silence for far longer than the decoder takes to decode what the stream holds, and every mix comes back.
    constexpr int silentMixes = 100000;
    std::atomic<bool> done = false;
    std::atomic<bool> givenUp = false;
    std::thread cardsThread([&] {
        for (int silent = 0; silent < silentMixes && !givenUp;)
            silent = played.mix().second == 0 && file.readsHeld() == 1 ? silent + 1 : 0;
        done = true;
    });
    EXPECT_TRUE(eventually([&] { return done.load(); }));
    givenUp = true;
    file.release();
    cardsThread.join();
    EXPECT_TRUE(played.player.isPlaying());
    EXPECT_TRUE(eventually([&] { return played.mix().second == mixBytes; }));
    EXPECT_THAT(troubles.said(), testing::IsEmpty());
}

// The decoder waits for a read of the stream that waits for the file, and the player goes without waiting for either.
TEST(MusicPlayerTest, ThePlayerGoesWithoutWaitingForTheDisk) {
    SlowFile file(gamesMusic());
    Troubles troubles;
    auto played = std::make_unique<Played>(file, troubles);
    played->player.play(Audio::forever);
    ASSERT_TRUE(eventually([&] { return played->mix().second == mixBytes; }));
    file.hold();
    // Once the decoder has used all that the stream held.
    ASSERT_TRUE(eventually([&] { return played->mix().second == 0 && file.readsHeld() == 1; }));

    std::atomic<bool> gone = false;
    std::thread going([&] {
        played.reset();
        gone = true;
    });
    EXPECT_TRUE(eventually([&] { return gone.load(); }));
    file.release();
    going.join();
    EXPECT_TRUE(eventually([&] { return file.closedOn().has_value(); }));
    EXPECT_THAT(troubles.said(), testing::IsEmpty());
}

// The decoder goes round from the last sample to the first, which the card hears as one piece played twice over.
TEST(MusicPlayerTest, APieceGoesRoundWithoutAGap) {
    const Bytes music = gamesMusic();
    Bytes plays[2];
    for (const int times : {1, 2}) {
        SlowFile file(music);
        Troubles troubles;
        Played played(file, troubles);
        plays[times - 1] = played.playThrough(times);
        EXPECT_FALSE(played.player.isPlaying());
        EXPECT_THAT(troubles.said(), testing::IsEmpty());
    }
    const Bytes& once = plays[0];
    // A minute.
    EXPECT_GT(once.size(), std::size_t{60} * card.rate * 4);
    Bytes twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(plays[1].size(), twice.size());
    EXPECT_TRUE(plays[1] == twice);
}

// Junk over the middle of the piece ends it there, and the game says so once, in its own words, with none of the
// decoder's.
TEST(MusicPlayerTest, APieceDamagedInTheMiddleEndsThereAndSaysSoOnce) {
    Bytes music = gamesMusic();
    const std::size_t middle = music.size() / 2;
    const SlowFile junk(std::size_t{16} << 10);
    const Bytes noise = junk.bytes(0, std::size_t{16} << 10);
    std::ranges::copy(noise, music.begin() + static_cast<std::ptrdiff_t>(middle));
    SlowFile file(music);
    Troubles troubles;
    testing::internal::CaptureStderr();
    {
        Played played(file, troubles);
        const Bytes heard = played.playThrough(1);
        // Of the minute that it plays whole.
        EXPECT_GT(heard.size(), std::size_t{20} * card.rate * 4);
        EXPECT_LT(heard.size(), std::size_t{40} * card.rate * 4);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_THAT(troubles.said(), testing::ElementsAre("it is damaged"));
}

} // namespace
} // namespace quobble
