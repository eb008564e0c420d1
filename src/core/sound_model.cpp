/*
 * Plays the game's sounds through Audio and keeps the music on channel 1, apart from the effects.
 * Starting the music sets backgroundMusicChannel_ and stopping it clears it, so a second start
 * does not begin the track again.
 */
#include "core/sound_model.h"

namespace quobble {

void SoundModel::load() {
    for (const Sound sound :
         {devilLaughSound,  devilAngrySound,  levelFailSound,   levelCompSound,   ballHitSound,      smilyLaughSound1,
          smilyLaughSound2, smilyLaughSound3, smilyLaughSound4, smilyLaughSound5, dontstopSound,     canonFireSound,
          highscoreSound,   bingoSound,       starSound,        blastSound,       cannonChangeSound, cannonReleaseSound,
          cannonMoveSound,  backgroundSound,  tapSound})
        audio_.load(sound);
    audio_.reserveChannels(musicChannel);
}

std::optional<int> SoundModel::playSound(Sound sound, int loops, std::optional<int> channel) {
    return soundMute ? std::nullopt : audio_.play(sound, loops, channel);
}

void SoundModel::stopEffects() {
    // Channels count from 1 up to and including channelCount, so this begins at 2.
    for (int channel = musicChannel + 1; channel <= Audio::channelCount; ++channel) {
        if (audio_.isPlaying(channel))
            audio_.stop(channel);
    }
}

void SoundModel::startMusic() {
    if (!isMusicOn() || backgroundMusicChannel_)
        return;
    audio_.play(backgroundSound, Audio::forever, musicChannel);
    // Only stopMusic clears this. A channel silenced in another way still counts as playing, and
    // startMusic then does nothing.
    backgroundMusicChannel_ = musicChannel;
}

void SoundModel::stopMusic() {
    audio_.stop(musicChannel);
    backgroundMusicChannel_.reset();
}

void SoundModel::stopMusicForLevel() {
    if (musicMute != MusicSetting::OnAgain)
        stopMusic();
}

} // namespace quobble
