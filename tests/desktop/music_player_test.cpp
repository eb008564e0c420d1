#include "desktop/assets.h"
#include "desktop/regular_stream.h"
#include "desktop/window/decoder_functions.h"
#include "desktop/window/music_player.h"
#include "desktop/window/music_stream.h"
#include "engine/platform.h"
#include "support/files.h"
#include "support/process.h"
#include "support/slow_file.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <span>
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

/// The whole piece, as a decoder of its own makes it from the file's start to its end, in the card's format.
Bytes decodedWhole(SlowFile& file) {
    const DecoderFunctions& mpg = *lateFunctions<DecoderFunctions>();
    int error = MPG123_OK;
    const std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> decoder(mpg.create(nullptr, &error), mpg.destroy);
    const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> stream(file.open(), SDL_RWclose);
    mpg.param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg.formatNone(decoder.get());
    mpg.format(decoder.get(), card.rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg.replaceReader(
        decoder.get(),
        [](void* from, void* into, std::size_t length) {
            return static_cast<mpg123_ssize_t>(SDL_RWread(static_cast<SDL_RWops*>(from), into, 1, length));
        },
        [](void* from, off_t offset, int whence) -> off_t {
            return SDL_RWseek(static_cast<SDL_RWops*>(from), offset, whence);
        },
        nullptr);
    mpg.openHandle(decoder.get(), stream.get());
    Bytes whole;
    for (int result = MPG123_OK; result == MPG123_OK || result == MPG123_NEW_FORMAT;) {
        Bytes made(mixBytes);
        std::size_t length = 0;
        result = mpg.read(decoder.get(), made.data(), made.size(), &length);
        whole.insert(whole.end(), made.begin(), made.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return whole;
}

/// A player of a file, and the card that mixes it.
struct Played {
    // Each a piece of its own, so that no stream takes over the thread of another's.
    Played(SlowFile& file, Troubles& troubles, CardFormat format = card)
        : player(openMusicStream(file.open(), std::to_string(++players), troubles.listener()), format,
                 troubles.listener()) {}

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
    static inline int players = 0;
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
    // Once the decoder has used all that the stream held: the card mixes on a thread of its own, so that a mix that
    // waited would fail the test rather than hold it up.
    std::atomic<bool> drained = false;
    std::atomic<bool> givenUp = false;
    std::thread cardsThread([&] {
        while (!drained && !givenUp)
            drained = played->mix().second == 0 && file.readsHeld() == 1;
    });
    const bool silent = eventually([&] { return drained.load(); });
    givenUp = true;
    if (!silent)
        file.release();
    cardsThread.join();
    ASSERT_TRUE(silent);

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

// Where the file's every read waits from the start, the player is made, plays, is mixed and goes at once, and nothing
// but the stream's thread waits for the disk.
TEST(MusicPlayerTest, AFileHeldUpFromTheStartHoldsUpNothingButTheMusic) {
    SlowFile file(gamesMusic());
    file.hold();
    Troubles troubles;
    std::atomic<bool> done = false;
    std::atomic<bool> seen = false;
    std::atomic<bool> gone = false;
    std::thread::id game;
    std::thread gamesThread([&] {
        game = std::this_thread::get_id();
        {
            Played played(file, troubles);
            played.player.play(Audio::forever);
            for (int mix = 0; mix < 100; ++mix)
                EXPECT_EQ(played.mix().second, 0U);
            EXPECT_TRUE(played.player.isPlaying());
            done = true;
            // The player stays until its stream's thread is seen in its read, as a stream that goes before its thread
            // comes to it is never read, and then goes while that read waits.
            while (!seen)
                std::this_thread::yield();
        }
        gone = true;
    });
    EXPECT_TRUE(eventually([&] { return done.load(); }));
    // The stream's thread, which waits for the file.
    EXPECT_TRUE(eventually([&] { return file.readsHeld() == 1; }));
    seen = true;
    EXPECT_TRUE(eventually([&] { return gone.load(); }));
    file.release();
    gamesThread.join();
    EXPECT_EQ(file.readsOn(game), 0);
    EXPECT_TRUE(eventually([&] { return file.closedOn().has_value(); }));
    EXPECT_THAT(troubles.said(), testing::IsEmpty());
}

/// The piece played `times` over, as the card hears it at `rate`: where that is not the piece's, as a conversion of its
/// own makes it of the pieces that the player's decoder makes at a time from each of the piece's starts, with nothing
/// after the last.
Bytes playedAt(const Bytes& once, int times, int rate) {
    Bytes played;
    if (rate == card.rate) {
        for (int time = 0; time < times; ++time)
            played.insert(played.end(), once.begin(), once.end());
        return played;
    }
    const std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> conversion(
        SDL_NewAudioStream(AUDIO_S16SYS, 2, card.rate, AUDIO_S16SYS, 2, rate), SDL_FreeAudioStream);
    for (int time = 0; time < times; ++time)
        for (std::size_t from = 0; from < once.size(); from += musicMadeBytes)
            SDL_AudioStreamPut(conversion.get(), once.data() + from,
                               static_cast<int>(std::min(musicMadeBytes, once.size() - from)));
    SDL_AudioStreamFlush(conversion.get());
    played.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(conversion.get())));
    played.resize(
        static_cast<std::size_t>(SDL_AudioStreamGet(conversion.get(), played.data(), static_cast<int>(played.size()))));
    return played;
}

// Each play starts at the piece's first sample, also where it played already or was stopped, and the decoder goes
// round from the last sample to the first, which the card hears as the piece played again without a gap: just what a
// decoder of its own makes of the file, as many times over, and at a card of another rate, what a conversion of its
// own makes of that.
TEST(MusicPlayerTest, APieceStartsAtItsFirstSampleAndGoesRoundWithoutAGap) {
    SlowFile whole(gamesMusic());
    const Bytes once = decodedWhole(whole);
    // A minute.
    ASSERT_GT(once.size(), std::size_t{60} * card.rate * 4);
    struct Case {
        std::string what;
        int times;
        /// Of the card's mixes heard of a play before the one that counts.
        int mixedBefore;
        /// That play was stopped.
        bool stopped;
    };
    for (const int rate : {card.rate, 48000}) {
        for (const auto& [what, times, mixedBefore, stopped] :
             {Case{"once", 1, 0, false}, Case{"twice", 2, 0, false}, Case{"once after a play", 1, 500, false},
              Case{"once after a stop", 1, 500, true}}) {
            SCOPED_TRACE(what + " at " + std::to_string(rate) + " Hz");
            SlowFile file(gamesMusic());
            Troubles troubles;
            Played played(file, troubles, {.rate = rate, .channels = 2});
            if (mixedBefore > 0) {
                played.player.play(Audio::forever);
                for (int mixed = 0; mixed < mixedBefore;)
                    mixed += played.mix().second > 0 ? 1 : 0;
                if (stopped)
                    played.player.stop();
            }
            const Bytes heard = played.playThrough(times);
            const Bytes wanted = playedAt(once, times, rate);
            EXPECT_EQ(heard.size(), wanted.size());
            const auto [differs, _] = std::ranges::mismatch(heard, wanted);
            EXPECT_EQ(differs - heard.begin(), static_cast<std::ptrdiff_t>(std::min(heard.size(), wanted.size())))
                << "the first byte that differs";
            EXPECT_FALSE(played.player.isPlaying());
            EXPECT_THAT(troubles.said(), testing::IsEmpty());
        }
    }
}

/// Of the first channel of samples at a rate, for each tenth of a second.
std::vector<double> loudness(const Bytes& samples, int channels, int rate) {
    const auto* values = reinterpret_cast<const Sint16*>(samples.data());
    const std::size_t frames = samples.size() / 2 / static_cast<std::size_t>(channels);
    const auto blockFrames = static_cast<std::size_t>(rate / 10);
    std::vector<double> loudness;
    for (std::size_t block = 0; (block + 1) * blockFrames <= frames; ++block) {
        double sum = 0;
        for (std::size_t frame = block * blockFrames; frame < (block + 1) * blockFrames; ++frame) {
            const double value = values[frame * static_cast<std::size_t>(channels)];
            sum += value * value;
        }
        loudness.push_back(std::sqrt(sum / static_cast<double>(blockFrames)));
    }
    return loudness;
}

/// Of how two measures go up and down together over time: 1 where they always do, and near nothing where they have
/// nothing to do with each other, or one of them stays the same.
double likeness(const std::vector<double>& one, const std::vector<double>& other) {
    const std::size_t length = std::min(one.size(), other.size());
    const auto mean = [length](const std::vector<double>& values) {
        return std::accumulate(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(length), 0.0) /
               static_cast<double>(length);
    };
    const double oneMean = mean(one);
    const double otherMean = mean(other);
    double both = 0;
    double ones = 0;
    double others = 0;
    for (std::size_t at = 0; at < length; ++at) {
        both += (one[at] - oneMean) * (other[at] - otherMean);
        ones += (one[at] - oneMean) * (one[at] - oneMean);
        others += (other[at] - otherMean) * (other[at] - otherMean);
    }
    return ones > 0 && others > 0 ? both / std::sqrt(ones * others) : 0;
}

// However the card was opened, the piece plays whole, as long and as high as it is, in the card's rate and channels.
TEST(MusicPlayerTest, ThePiecePlaysAtTheCardsRateAndChannels) {
    SlowFile whole(gamesMusic());
    const Bytes once = decodedWhole(whole);
    const std::size_t frames = once.size() / 4;
    for (const CardFormat format : {CardFormat{96000, 2}, CardFormat{192000, 2}, CardFormat{88200, 2},
                                    CardFormat{37800, 1}, CardFormat{22050, 2}, CardFormat{48000, 6}}) {
        const std::string what = std::to_string(format.rate) + " Hz, " + std::to_string(format.channels);
        SlowFile file(gamesMusic());
        Troubles troubles;
        Played played(file, troubles, format);
        const Bytes heard = played.playThrough(1);
        const int ringChannels = std::min(format.channels, 2);
        const std::size_t heardFrames = heard.size() / 2 / static_cast<std::size_t>(format.channels);
        const std::size_t wantedFrames = frames * static_cast<std::size_t>(format.rate) / card.rate;
        // What the card mixes has the card's channels, of which the music has the first two.
        EXPECT_NEAR(static_cast<double>(heardFrames), static_cast<double>(wantedFrames), 0.001 * wantedFrames) << what;
        Bytes music;
        for (std::size_t frame = 0; frame < heardFrames; ++frame) {
            const auto from = heard.begin() + static_cast<std::ptrdiff_t>(frame * 2 * format.channels);
            music.insert(music.end(), from, from + std::ptrdiff_t{2} * ringChannels);
        }
        EXPECT_GT(likeness(loudness(once, 2, card.rate), loudness(music, ringChannels, format.rate)), 0.8) << what;
        EXPECT_THAT(troubles.said(), testing::IsEmpty()) << what;
    }
}

// The card finds a fifth of a second of the music ahead of it at any rate, however many channels, so that the music
// rides over a stall of the decoder's as long at every rate. All that the ring holds comes in one mix, and the decoder
// fills it again after each.
TEST(MusicPlayerTest, TheCardFindsAFifthOfASecondAheadAtAnyRate) {
    for (const CardFormat format : {CardFormat{22050, 1}, CardFormat{44100, 2}, CardFormat{96000, 2},
                                    CardFormat{192000, 2}, CardFormat{48000, 6}}) {
        SCOPED_TRACE(std::to_string(format.rate) + " Hz, " + std::to_string(format.channels));
        SlowFile file(gamesMusic());
        Troubles troubles;
        Played played(file, troubles, format);
        played.player.play(Audio::forever);
        const auto frameBytes = std::size_t{2} * static_cast<std::size_t>(format.channels);
        Bytes second(static_cast<std::size_t>(format.rate) * frameBytes);
        std::size_t most = 0;
        const bool filled = eventually([&] {
            const std::size_t mixed = played.player.mixInto(reinterpret_cast<Uint8*>(second.data()),
                                                            static_cast<int>(second.size()), SDL_MIX_MAXVOLUME);
            most = std::max(most, mixed / frameBytes);
            return most * 5 >= static_cast<std::size_t>(format.rate);
        });
        EXPECT_TRUE(filled) << "the most frames ahead: " << most;
        EXPECT_LE(most * 4, static_cast<std::size_t>(format.rate)) << "the most frames ahead: " << most;
    }
}

/// The game's music's file as the game opens it, on a disk whose every read, seek and look at the size waits while it
/// is held up.
class HeldDisk {
public:
    HeldDisk() = default;
    HeldDisk(const HeldDisk&) = delete;
    HeldDisk& operator=(const HeldDisk&) = delete;

    SDL_RWops* open() {
        SDL_RWops* file = SDL_AllocRW();
        file->hidden.unknown.data1 = this;
        file->hidden.unknown.data2 = openRegularStream(Assets::locate() / "background.mp3");
        file->size = [](SDL_RWops* self) {
            disk(self).await();
            return SDL_RWsize(opened(self));
        };
        file->seek = [](SDL_RWops* self, Sint64 offset, int whence) {
            disk(self).await();
            return SDL_RWseek(opened(self), offset, whence);
        };
        file->read = [](SDL_RWops* self, void* into, std::size_t size, std::size_t count) {
            disk(self).await();
            return SDL_RWread(opened(self), into, size, count);
        };
        file->close = [](SDL_RWops* self) {
            SDL_RWclose(opened(self));
            SDL_FreeRW(self);
            return 0;
        };
        return file;
    }

    void hold() { disk_.hold(); }
    void release() { disk_.release(); }
    int readsHeld() const { return disk_.readsHeld(); }

private:
    static HeldDisk& disk(SDL_RWops* file) { return *static_cast<HeldDisk*>(file->hidden.unknown.data1); }
    static SDL_RWops* opened(SDL_RWops* file) { return static_cast<SDL_RWops*>(file->hidden.unknown.data2); }

    void await() {
        std::unique_lock lock(mutex_);
        disk_.await(lock);
    }

    std::mutex mutex_;
    DiskHold disk_{mutex_};
};

/// Of this process.
std::size_t entriesOf(const std::filesystem::path& directory) {
    const auto entries = std::filesystem::directory_iterator(directory);
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

std::size_t threads() {
    return entriesOf("/proc/self/task");
}

std::size_t descriptors() {
    return entriesOf("/proc/self/fd");
}

// Each rest closes the music's stream and each show opens it again, while the disk holds the first read of the file
// up: the thread that waits for it takes the stream opened after over, so that one thread and two files, the one that
// it reads and the one that it reads next, wait for the disk however often. Once the disk answers, the piece plays
// from its start, and the player goes with all that the stream opened.
TEST(MusicPlayerTest, RestsWhileTheDiskHoldsTheMusicUpLeaveOneThreadWaitingForIt) {
    SlowFile whole(gamesMusic());
    const Bytes once = decodedWhole(whole);
    HeldDisk disk;
    Troubles troubles;
    // A sanitizer may start a thread of its own with the process's first.
    std::thread([] {}).join();
    const std::size_t threadsBefore = threads();
    const std::size_t descriptorsBefore = descriptors();
    disk.hold();
    std::optional<MusicPlayer> player;
    const auto show = [&] {
        player.emplace(openMusicStream(disk.open(), "background.mp3", troubles.listener()), card, troubles.listener());
        player->play(Audio::forever);
    };
    show();
    ASSERT_TRUE(eventually([&] { return disk.readsHeld() == 1; }));
    for (int rest = 0; rest < 5; ++rest) {
        player.reset();
        show();
    }
    // With the player's decoder.
    EXPECT_TRUE(eventually([&] {
        return threads() <= threadsBefore + 2 && descriptors() <= descriptorsBefore + 2 && disk.readsHeld() == 1;
    })) << threads() - threadsBefore
        << " threads and " << descriptors() - descriptorsBefore << " files more, " << disk.readsHeld() << " reads held";

    disk.release();
    Bytes heard;
    const std::size_t wanted = std::size_t{5} * card.rate * 4;
    EXPECT_TRUE(eventually([&] {
        Bytes mixed(mixBytes);
        const std::size_t music = player->mixInto(reinterpret_cast<Uint8*>(mixed.data()), mixBytes, SDL_MIX_MAXVOLUME);
        heard.insert(heard.end(), mixed.begin(), mixed.begin() + static_cast<std::ptrdiff_t>(music));
        return heard.size() >= wanted;
    }));
    heard.resize(std::min(heard.size(), wanted));
    EXPECT_TRUE(std::ranges::equal(heard, std::span(once).first(heard.size())));
    player.reset();
    EXPECT_TRUE(eventually([&] { return threads() <= threadsBefore && descriptors() <= descriptorsBefore; }))
        << threads() - threadsBefore << " threads and " << descriptors() - descriptorsBefore << " files more";
    EXPECT_THAT(troubles.said(), testing::IsEmpty());
}

// A file that is no MP3 at all says so, once, in the game's own words.
TEST(MusicPlayerTest, APieceThatIsNoMp3SaysSo) {
    const std::string effect = readFile(Assets::locate() / "buttonClick.ogg");
    const auto* bytes = reinterpret_cast<const std::byte*>(effect.data());
    SlowFile file(Bytes(bytes, bytes + effect.size()));
    Troubles troubles;
    testing::internal::CaptureStderr();
    {
        Played played(file, troubles);
        EXPECT_THAT(played.playThrough(1), testing::IsEmpty());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_THAT(troubles.said(), testing::ElementsAre("it is not an MP3 file"));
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
