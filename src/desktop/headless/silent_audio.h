#pragma once

#include "desktop/assets.h"

#include <array>
#include <functional>

namespace quobble {

/// Channels that make no sound and note what was played. No file is read: every sound counts as a second long.
class SilentAudio : public Audio {
public:
    explicit SilentAudio(Assets& assets) : assets_(assets) {}

    /// In order, until someone clears it.
    std::vector<std::string> played;
    /// Called as every channel is stopped at once, as at the quit, before they are.
    std::function<void()> onStopAll;
    /// Empty for a channel that is silent.
    std::string playingOn(int channel) const;
    void tick() { ++now_; }

    void load(std::string_view sound) override { assets_.has(std::string(sound)); }
    std::optional<int> play(std::string_view sound, int loops, std::optional<int> channel) override;
    void stop(int channel) override { at(channel) = {}; }
    void stopAll() override {
        if (onStopAll)
            onStopAll();
        channels_ = {};
    }
    bool isPlaying(int channel) const override { return at(channel).endsAt > now_; }
    void reserveChannels(int count) override { reserved_ = count; }
    void setVolume(int /*channel*/, float /*volume*/) override {}

private:
    struct Channel {
        std::string sound;
        Ticks endsAt{};
    };

    Channel& at(int channel) { return channels_.at(static_cast<std::size_t>(channel - 1)); }
    const Channel& at(int channel) const { return channels_.at(static_cast<std::size_t>(channel - 1)); }

    Assets& assets_;
    std::array<Channel, channelCount> channels_;
    int reserved_ = 0;
    Ticks now_{};
};

} // namespace quobble
