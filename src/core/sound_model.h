#pragma once

#include "core/saves/records.h"
#include "core/sounds.h"
#include "engine/platform.h"

namespace quobble {

/// The music and the effects, and the player's two switches for them.
class SoundModel {
public:
    static constexpr int musicChannel = 1;

    explicit SoundModel(Audio& audio) : audio_(audio) {}

    MusicSetting musicMute = MusicSetting::On;
    bool soundMute = false;

    /// Loads every sound of sounds.h and keeps the music's channel from the effects.
    void load();

    /// Plays an effect once and `loops` times more, unless effects are off. Returns its channel, if it plays.
    std::optional<int> playSound(Sound sound, int loops = 0, std::optional<int> channel = {});
    /// Stops every channel but the music's.
    void stopEffects();
    /// No screen changes a volume; every channel plays at full.
    void setChannelVolume(float volume, int channel) { audio_.setVolume(channel, volume); }

    bool isMusicOn() const { return musicMute != MusicSetting::Off; }
    /// Does nothing when the music is switched off or plays already.
    void startMusic();
    /// Stops whatever plays on the music's channel.
    void stopMusic();
    /// Levels are played without music, except by a player who switched it back on.
    void stopMusicForLevel();

private:
    Audio& audio_;
    /// Set while the music plays.
    std::optional<int> backgroundMusicChannel_;
};

} // namespace quobble
