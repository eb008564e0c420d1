#include "desktop/headless/silent_audio.h"
#include "desktop/window/mixer.h"
#include "desktop/window/music_stream.h"
#include "desktop/window/sound_functions.h"
#include "support/files.h"
#include "support/process.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <fstream>

namespace quobble {
namespace {

constexpr std::string_view music = "background.mp3";
constexpr std::string_view click = "buttonClick.ogg";

class AudioTest : public testing::Test {
protected:
    // A sound card that plays in real time, to nobody.
    AudioTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~AudioTest() override { unsetenv("SDL_AUDIODRIVER"); }

    Assets assets{Assets::locate()};
};

/// The windowless host's channels must behave as the real ones do, or tests would vouch for something else.
template <class Channels>
class ChannelsTest : public AudioTest {
protected:
    Channels audio{assets};
};

using BothKinds = testing::Types<Mixer, SilentAudio>;
TYPED_TEST_SUITE(ChannelsTest, BothKinds, );

TYPED_TEST(ChannelsTest, EffectsFillTheChannelsThatAreNotReserved) {
    Audio& audio = this->audio;
    audio.reserveChannels(1);
    for (int channel = 2; channel <= Audio::channelCount; ++channel)
        EXPECT_EQ(audio.play(click, Audio::forever, {}), channel);
    EXPECT_EQ(audio.play(click, 0, {}), std::nullopt);

    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_EQ(audio.play(music, Audio::forever, 1), 1);
    audio.stop(7);
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(audio.play(click, 0, {}), 7);

    audio.stopAll();
    for (int channel = 1; channel <= Audio::channelCount; ++channel)
        EXPECT_FALSE(audio.isPlaying(channel)) << channel;
}

TEST_F(AudioTest, ASoundFreesItsChannelWhenItEndsUnlessItLoops) {
    Mixer mixer(assets);
    mixer.play(click, Audio::forever, 1);
    mixer.play(click, 1, 2);
    EXPECT_TRUE(eventually([&] { return !mixer.isPlaying(2); }));
    EXPECT_TRUE(mixer.isPlaying(1));
}

TEST_F(AudioTest, ARestCutsNoSoundShortAndEndsWithTheNextOne) {
    Mixer mixer(assets);
    for (const std::string_view sound : {music, click, music}) {
        mixer.play(sound, Audio::forever, 1);
        mixer.rest();
        EXPECT_TRUE(mixer.isPlaying(1)) << sound;
        mixer.stop(1);
        mixer.rest();
    }
}

TEST_F(AudioTest, TheCardOpensWhenAskedOrForTheFirstSoundWithWhatWasSetBefore) {
    for (const bool asked : {true, false}) {
        Mixer mixer(assets);
        mixer.reserveChannels(1);
        mixer.setVolume(1, 0.5F);
        mixer.setVolume(3, 0.25F);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0U);
        if (asked) {
            mixer.open();
            ASSERT_TRUE(eventually([&] { return mixer.isReady(); }));
            EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0U);
        }
        EXPECT_EQ(mixer.play(music, Audio::forever, 1), 1);
        EXPECT_EQ(mixer.play(click, Audio::forever, {}), 2);
        EXPECT_TRUE(mixer.isPlaying(1));
        ASSERT_TRUE(eventually([&] { return mixer.isReady(); }));
        EXPECT_TRUE(mixer.isPlaying(1));
        EXPECT_TRUE(mixer.isPlaying(2));

        // As the same volumes give once the card is open.
        mixer.setVolume(4, 0.5F);
        mixer.setVolume(5, 0.25F);
        const SoundFunctions& mix = *lateFunctions<SoundFunctions>();
        EXPECT_EQ(mix.volumeMusic(-1), mix.volume(3, -1));
        EXPECT_EQ(mix.volume(2, -1), mix.volume(4, -1));
        EXPECT_LT(mix.volume(4, -1), mix.volume(1, -1));
    }
}

// Loading the library and opening the card take long enough to stop what moves on the screen, so they take a thread of
// their own. A looping sound, such as the music, waits for them; an effect would come too late for what it goes with.
TEST_F(AudioTest, WhileTheCardOpensALoopWaitsForItAndAnEffectIsNotHeard) {
    Mixer mixer(assets);
    EXPECT_EQ(mixer.play(music, Audio::forever, 1), 1);
    EXPECT_EQ(mixer.play(click, 0, 2), 2);
    EXPECT_FALSE(mixer.isReady());
    EXPECT_TRUE(mixer.isPlaying(1));
    EXPECT_FALSE(mixer.isPlaying(2));
    mixer.play(click, Audio::forever, 3);
    mixer.stop(3);

    ASSERT_TRUE(eventually([&] { return mixer.isReady(); }));
    EXPECT_TRUE(mixer.isPlaying(1));
    EXPECT_FALSE(mixer.isPlaying(2));
    EXPECT_FALSE(mixer.isPlaying(3));
    mixer.play(click, 0, 2);
    EXPECT_TRUE(mixer.isPlaying(2));
}

// A sound is looked at once, when it is first asked for, and opened later.
TEST_F(AudioTest, ASoundThatTurnsIntoAPipeIsNotWaitedFor) {
    const TemporaryDirectory directory;
    Assets changing(directory.path());
    const std::filesystem::path file = changing.pathOf(std::string(click));
    std::filesystem::copy_file(assets.pathOf(std::string(click)), file);
    Mixer mixer(changing);
    mixer.open();
    ASSERT_TRUE(eventually([&] { return mixer.isReady(); }));
    ASSERT_TRUE(changing.has(std::string(click)));
    makePipe(file);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(waitsForAWriter(file, [&] { mixer.play(click, 0, 1); }));
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quobble: unreadable sound: buttonClick.ogg: it is not a regular file\n");
}

/// Where this process has the file open, how far into it it has read.
std::optional<std::uintmax_t> readingPlace(const std::filesystem::path& file) {
    const std::filesystem::path wanted = std::filesystem::canonical(file);
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code unseen;
        if (std::filesystem::read_symlink(descriptor.path(), unseen) != wanted)
            continue;
        std::ifstream info("/proc/self/fdinfo/" + descriptor.path().filename().string());
        for (std::string word; info >> word;) {
            if (word == "pos:") {
                std::uintmax_t place = 0;
                info >> place;
                return place;
            }
        }
    }
    return std::nullopt;
}

/// Of the stream's thread, which reads the file, and the player's, which decodes it.
bool musicThreadRuns() {
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(thread.path() / "comm"), name);
        if (name == "quobble music" || name == "quobble decoder")
            return true;
    }
    return false;
}

/// The game's sounds, with a copy of the music that may be changed.
class ChangedAudioTest : public AudioTest {
protected:
    ChangedAudioTest() {
        for (const auto& file : std::filesystem::directory_iterator(Assets::locate()))
            std::filesystem::create_symlink(file.path(), directory.path() / file.path().filename());
        std::filesystem::remove(musicFile);
        std::filesystem::copy_file(assets.pathOf(std::string(music)), musicFile);
    }

    const TemporaryDirectory directory;
    const std::filesystem::path musicFile = directory.path() / music;
};

// The piece is read ahead of its decoder into a buffer that holds the same however long the piece. As it opens, the
// decoder looks at the file's end, so the reading place settles only after that.
TEST_F(ChangedAudioTest, ALongPieceIsReadAheadOnlyAsFarAsItsBufferHolds) {
    const std::string once = readFile(musicFile);
    writeFile(musicFile, once + once + once + once);
    Assets changing(directory.path());
    Mixer mixer(changing);
    mixer.open();
    ASSERT_TRUE(eventually([&] { return mixer.isReady(); }));
    mixer.play(music, Audio::forever, 1);
    ASSERT_TRUE(mixer.isPlaying(1));
    mixer.stop(1);
    // The C library reads a few KiB ahead of what it is asked for.
    constexpr std::uintmax_t held = musicHeadBytes + musicAheadBytes;
    EXPECT_TRUE(eventually([&] {
        const std::optional<std::uintmax_t> place = readingPlace(musicFile);
        return place >= held && place <= held + BUFSIZ;
    })) << readingPlace(musicFile).value_or(0);
}

// The stream's file stays open, so a piece whose file is deleted plays on, but one that is cut short ends there, for
// good. After a rest it is opened afresh: what is left of it is short enough to be decoded whole, and plays, and the
// decoder of short pieces says nothing of its own about what is missing. The game's one line is all.
TEST_F(ChangedAudioTest, APieceThatIsCutShortAsItPlaysEndsAndSaysSoOnce) {
    for (const std::uintmax_t cutTo : {std::uintmax_t{0}, std::uintmax_t{400000}}) {
        std::filesystem::copy_file(assets.pathOf(std::string(music)), musicFile,
                                   std::filesystem::copy_options::overwrite_existing);
        Assets changing(directory.path());
        Mixer mixer(changing);
        mixer.open();
        ASSERT_TRUE(eventually([&] { return mixer.isReady(); }));
        mixer.play(music, Audio::forever, 1);
        ASSERT_TRUE(eventually([&] { return readingPlace(musicFile) >= musicHeadBytes + musicAheadBytes; }));

        testing::internal::CaptureStderr();
        std::filesystem::resize_file(musicFile, cutTo);
        EXPECT_TRUE(eventually([&] { return !mixer.isPlaying(1); })) << cutTo;
        mixer.play(music, Audio::forever, 1);
        EXPECT_FALSE(mixer.isPlaying(1)) << cutTo;
        mixer.play(click, 0, 2);
        EXPECT_TRUE(mixer.isPlaying(2)) << cutTo;
        if (cutTo > 0) {
            mixer.stop(1);
            EXPECT_TRUE(eventually([&] { return !mixer.isPlaying(2); })) << cutTo;
            mixer.rest();
            mixer.play(music, Audio::forever, 1);
            // Once the card is open again, and the piece decoded.
            EXPECT_TRUE(eventually([&] { return mixer.isReady(); })) << cutTo;
            EXPECT_TRUE(mixer.isPlaying(1)) << cutTo;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "quobble: unreadable sound: background.mp3: it was cut short\n")
            << cutTo;
    }
}

TEST_F(AudioTest, TheMusicsThreadEndsWithTheMixerAndWhenItRests) {
    for (const bool rests : {true, false}) {
        {
            Mixer mixer(assets);
            mixer.open();
            ASSERT_TRUE(eventually([&] { return mixer.isReady(); }));
            mixer.play(music, Audio::forever, 1);
            EXPECT_TRUE(musicThreadRuns()) << rests;
            if (rests) {
                mixer.stop(1);
                mixer.rest();
            }
        }
        EXPECT_TRUE(eventually([] { return !musicThreadRuns(); })) << rests;
    }
}

TEST_F(AudioTest, EverySoundOfTheGameCanBePlayed) {
    Mixer mixer(assets);
    mixer.open();
    ASSERT_TRUE(eventually([&] { return mixer.isReady(); }));
    for (const auto& file : std::filesystem::directory_iterator(Assets::locate())) {
        if (std::set<std::string>{".mp3", ".ogg", ".wav"}.contains(file.path().extension())) {
            mixer.play(file.path().filename().string(), Audio::forever, 1);
            EXPECT_TRUE(mixer.isPlaying(1)) << file;
        }
    }
}

} // namespace
} // namespace quobble
