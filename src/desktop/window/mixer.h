#pragma once

#include "desktop/assets.h"
#include "desktop/window/sdl_start.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>

namespace quobble {

struct SoundFunctions;

/// Plays through the sound card. Without one, or without the mixing library, it says so once, and every call is
/// harmless. Effects are decoded once and kept. A long piece is streamed instead, and only one of those plays at a
/// time. The card is opened by `open` or the first sound, whichever comes first; what the game set before is kept for
/// it.
class Mixer : public Audio {
public:
    explicit Mixer(Assets& assets);
    ~Mixer() override;

    /// Opens the sound card now, unless it is open already or was found missing. Opening it takes milliseconds that the
    /// first frame need not wait for.
    void open();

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

    void openCard();
    void closeCard();
    const Sound& decoded(const std::string& name);

    Assets& assets_;
    /// From the first opening on: the library, or nothing if it is missing, and the audio part if it is not.
    const SoundFunctions* mix_ = nullptr;
    std::optional<SdlPart> audio_;
    bool open_ = false;
    /// Closed until the next sound: at first, and after a rest.
    bool resting_ = true;
    bool effectPlayed_ = false;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::deque<std::string> queue_;
    int reserved_ = 0;
    /// Of the channels that were given one.
    std::map<int, float> volumes_;
    /// The channel that the streamed piece counts as playing on.
    std::optional<int> streamChannel_;
};

} // namespace quobble
