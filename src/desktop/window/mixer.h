#pragma once

#include "desktop/assets.h"
#include "desktop/window/sdl_start.h"

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>

namespace quobble {

class MusicPlayer;
struct SoundFunctions;

/// Plays through the sound card. Without one, or without the mixing library, it says so once, and every call is
/// harmless. Effects are decoded once and kept. A long piece is streamed instead, decoded as it plays by a thread of
/// its player's (`MusicPlayer`), from its file through a buffer of a few dozen KiB that a thread of its stream's keeps
/// filled (`openMusicStream`), and only one of those plays at a time. The card is opened by `open` or the first sound,
/// whichever comes first, on a thread of its own, since loading the library and opening the card take long enough to
/// stop what moves on the screen; what the game set before is kept for it. Meanwhile a sound that loops, such as the
/// music, counts as playing, and starts once the card is open; an effect is not heard, since it would come late for
/// what it goes with.
class Mixer final : public Audio {
public:
    explicit Mixer(Assets& assets);
    ~Mixer() override;

    /// Starts to open the sound card, unless it is open already or was found missing. Opening it takes milliseconds
    /// that the first frame need not wait for.
    void open();
    /// Whether the card has finished opening, or been found missing.
    bool isReady();

    /// Decodes one of the sounds that `load` has queued, once any effect has been played. A frame has time for one, but
    /// not for a whole set. The title plays none, so it keeps none in memory; a player's first tap leaves frames enough
    /// to decode them all before a level can start.
    void decodeNext();
    /// Lets go of the sound card, if nothing plays, until the next sound. Even silence costs processor time to play.
    void rest();

    void load(std::string_view sound) override { queue_.emplace_back(sound); }
    std::optional<int> play(std::string_view sound, int loops, std::optional<int> channel) override;
    void stop(int channel) override;
    void stopAll() override;
    bool isPlaying(int channel) const override;
    void reserveChannels(int count) override { reserved_ = count; }
    void setVolume(int channel, float volume) override;

private:
    struct Sound;

    /// What the thread that opens the card finds.
    struct Card {
        const SoundFunctions* mix = nullptr;
        std::unique_ptr<SdlPart> audio;
        bool open = false;
    };

    void openCard();
    /// Takes the card over once it is open, and starts the sounds that wait for it.
    void adoptCard();
    void closeCard();
    const Sound& decoded(const std::string& name);

    Assets& assets_;
    /// From the first opening on: the library, or nothing if it is missing, and the audio part if it is not.
    const SoundFunctions* mix_ = nullptr;
    std::unique_ptr<SdlPart> audio_;
    std::future<Card> opening_;
    bool open_ = false;
    /// The looping sounds that wait for the card, by channel.
    std::map<int, std::string> waiting_;
    /// Closed until the next sound: at first, and after a rest.
    bool resting_ = true;
    bool effectPlayed_ = false;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::deque<std::string> queue_;
    int reserved_ = 0;
    /// Of the channels that were given one.
    std::map<int, float> volumes_;
    /// The channel that the streamed piece counts as playing on, and its player.
    std::optional<int> streamChannel_;
    MusicPlayer* streaming_ = nullptr;
};

} // namespace quobble
