#include "desktop/window/mixer.h"

#include "desktop/c_handle.h"
#include "desktop/channels.h"
#include "engine/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <utility>

namespace quobble {
namespace {

constexpr int sampleRate = 44100;
constexpr int stereo = 2;
constexpr int bufferFrames = 1024;
constexpr std::uintmax_t largestDecodedFile = std::uintmax_t{512} << 10;
/// A channel's full volume. It leaves room for several loud effects at once.
constexpr int fullLevel = MIX_MAX_VOLUME * 7 / 10;

constexpr int everySlot = -1;

/// The library counts its channels from 0.
int slotOf(int channel) {
    return channel - 1;
}

bool openDevice() {
    const Hush hush;
    return Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, stereo, bufferFrames) == 0;
}

} // namespace

/// Has neither when the sound cannot be played.
struct Mixer::Sound {
    CHandle<Mix_Chunk, Mix_FreeChunk> effect;
    CHandle<Mix_Music, Mix_FreeMusic> stream;
};

Mixer::Mixer(Assets& assets) : assets_(assets), audio_(SDL_INIT_AUDIO) {
    openCard();
}

Mixer::~Mixer() {
    closeCard();
    Mix_Quit();
}

void Mixer::openCard() {
    open_ = audio_.isRunning() && openDevice();
    if (!open_) {
        reportProblem("there is no audio device, so the game plays without sound");
        return;
    }
    Mix_AllocateChannels(channelCount);
    Mix_Volume(everySlot, fullLevel);
    for (const auto& [channel, volume] : volumes_)
        setVolume(channel, volume);
}

void Mixer::closeCard() {
    streamChannel_.reset();
    sounds_.clear();
    if (std::exchange(open_, false))
        Mix_CloseAudio();
}

void Mixer::rest() {
    if (!open_ || Mix_Playing(everySlot) > 0 || Mix_PlayingMusic())
        return;
    // They were decoded for this card, and the next may be another.
    for (const auto& [name, sound] : sounds_)
        load(name);
    closeCard();
    resting_ = true;
}

void Mixer::decodeNext() {
    if (effectPlayed_ && !queue_.empty()) {
        decoded(queue_.front());
        queue_.pop_front();
    }
}

std::optional<int> Mixer::play(std::string_view sound, int loops, std::optional<int> channel) {
    const auto& [effect, stream] = decoded(std::string(sound));
    if (!channel)
        channel = firstFreeChannel(*this, reserved_);
    if (!channel)
        return std::nullopt;

    stop(*channel);
    if (effect) {
        effectPlayed_ = true;
        Mix_PlayChannel(slotOf(*channel), effect.get(), loops);
    } else if (stream) {
        streamChannel_ = channel;
        Mix_VolumeMusic(Mix_Volume(slotOf(*channel), -1));
        Mix_PlayMusic(stream.get(), loops == forever ? forever : loops + 1);
    }
    return channel;
}

void Mixer::stop(int channel) {
    if (open_)
        Mix_HaltChannel(slotOf(channel));
    if (channel == streamChannel_) {
        Mix_HaltMusic();
        streamChannel_.reset();
    }
}

void Mixer::stopAll() {
    for (int channel = 1; channel <= channelCount; ++channel)
        stop(channel);
}

bool Mixer::isPlaying(int channel) const {
    return open_ && (channel == streamChannel_ ? Mix_PlayingMusic() : Mix_Playing(slotOf(channel))) != 0;
}

void Mixer::setVolume(int channel, float volume) {
    volumes_[channel] = volume;
    const auto level = static_cast<int>(std::clamp(volume, 0.0F, 1.0F) * fullLevel);
    if (open_)
        Mix_Volume(slotOf(channel), level);
    if (channel == streamChannel_)
        Mix_VolumeMusic(level);
}

const Mixer::Sound& Mixer::decoded(const std::string& name) {
    if (std::exchange(resting_, false))
        openCard();
    std::unique_ptr<Sound>& sound = sounds_[name];
    if (sound)
        return *sound;
    sound = std::make_unique<Sound>();
    if (!assets_.has(name) || !open_)
        return *sound;

    const std::filesystem::path file = assets_.pathOf(name);
    std::error_code ignored;
    if (file_size(file, ignored) > largestDecodedFile)
        sound->stream.reset(Mix_LoadMUS(file.c_str()));
    else
        sound->effect.reset(Mix_LoadWAV(file.c_str()));
    if (!sound->effect && !sound->stream)
        reportProblem("unreadable sound: " + name);
    return *sound;
}

} // namespace quobble
