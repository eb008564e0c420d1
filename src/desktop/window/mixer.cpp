#include "desktop/window/mixer.h"

#include "desktop/c_handle.h"
#include "desktop/channels.h"
#include "desktop/regular_stream.h"
#include "desktop/window/music_player.h"
#include "desktop/window/music_stream.h"
#include "desktop/window/sound_functions.h"
#include "engine/log.h"

#include <SDL.h>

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

bool openDevice(const SoundFunctions& mix) {
    const Hush hush;
    return mix.openAudio(sampleRate, MIX_DEFAULT_FORMAT, stereo, bufferFrames) == 0;
}

// A sound is decoded only once the library is loaded.
void freeEffect(Mix_Chunk* effect) {
    lateFunctions<SoundFunctions>()->freeChunk(effect);
}

void reportUnreadable(const std::string& name, const std::string& trouble) {
    reportProblem("unreadable sound: " + name + ": " + trouble);
}

/// On the card's thread, as the library's music would be, at the music's volume.
void mixMusic(void* player, Uint8* into, int length) {
    static_cast<MusicPlayer*>(player)->mixInto(into, length, lateFunctions<SoundFunctions>()->volumeMusic(-1));
}

} // namespace

/// Has neither when the sound cannot be played.
struct Mixer::Sound {
    CHandle<Mix_Chunk, freeEffect> effect;
    std::unique_ptr<MusicPlayer> music;
};

Mixer::Mixer(Assets& assets) : assets_(assets) {}

Mixer::~Mixer() {
    if (opening_.valid())
        adoptCard();
    closeCard();
    if (mix_)
        mix_->quit();
}

void Mixer::open() {
    if (std::exchange(resting_, false))
        openCard();
}

bool Mixer::isReady() {
    if (opening_.valid() && opening_.wait_for(0s) == std::future_status::ready)
        adoptCard();
    return !resting_ && !opening_.valid();
}

void Mixer::openCard() {
    opening_ = std::async(std::launch::async, [audio = std::move(audio_)]() mutable {
        // Without the library the loader has said what is missing.
        Card card{.mix = lateFunctions<SoundFunctions>(), .audio = std::move(audio)};
        if (!card.mix)
            return card;
        if (!card.audio)
            card.audio = std::make_unique<SdlPart>(SDL_INIT_AUDIO);
        card.open = card.audio->isRunning() && openDevice(*card.mix);
        // SDL keeps what it has to say for each thread, and would otherwise keep this one's to the program's end.
        SDL_TLSCleanup();
        return card;
    });
}

void Mixer::adoptCard() {
    Card card = opening_.get();
    mix_ = card.mix;
    audio_ = std::move(card.audio);
    open_ = card.open;
    const std::map<int, std::string> waiting = std::exchange(waiting_, {});
    if (!mix_)
        return;
    if (!open_) {
        reportProblem("there is no audio device, so the game plays without sound");
        return;
    }
    mix_->allocateChannels(channelCount);
    mix_->volume(everySlot, fullLevel);
    for (const auto& [channel, volume] : volumes_)
        setVolume(channel, volume);
    for (const auto& [channel, sound] : waiting)
        play(sound, forever, channel);
}

void Mixer::closeCard() {
    if (streamChannel_)
        stop(*streamChannel_);
    sounds_.clear();
    if (std::exchange(open_, false))
        mix_->closeAudio();
}

void Mixer::rest() {
    if (!isReady() || !open_ || mix_->playing(everySlot) > 0 || (streamChannel_ && isPlaying(*streamChannel_)))
        return;
    // They were decoded for this card, and the next may be another.
    for (const auto& [name, sound] : sounds_)
        load(name);
    closeCard();
    resting_ = true;
}

void Mixer::decodeNext() {
    if (isReady() && effectPlayed_ && !queue_.empty()) {
        decoded(queue_.front());
        queue_.pop_front();
    }
}

std::optional<int> Mixer::play(std::string_view sound, int loops, std::optional<int> channel) {
    open();
    const bool ready = isReady();
    if (!channel)
        channel = firstFreeChannel(*this, reserved_);
    if (!channel)
        return std::nullopt;
    stop(*channel);
    if (!ready) {
        if (loops == forever)
            waiting_[*channel] = sound;
        return channel;
    }

    const Sound& decodedSound = decoded(std::string(sound));
    if (decodedSound.effect) {
        effectPlayed_ = true;
        mix_->playChannel(slotOf(*channel), decodedSound.effect.get(), loops);
    } else if (decodedSound.music) {
        streamChannel_ = channel;
        streaming_ = decodedSound.music.get();
        mix_->volumeMusic(mix_->volume(slotOf(*channel), -1));
        streaming_->play(loops == forever ? forever : loops + 1);
        mix_->hookMusic(mixMusic, streaming_);
    }
    return channel;
}

void Mixer::stop(int channel) {
    waiting_.erase(channel);
    if (open_)
        mix_->haltChannel(slotOf(channel));
    if (channel == streamChannel_) {
        // Once the card has let go of the player, which waits for nothing but the end of a mix.
        mix_->hookMusic(nullptr, nullptr);
        streaming_->stop();
        streaming_ = nullptr;
        streamChannel_.reset();
    }
}

void Mixer::stopAll() {
    for (int channel = 1; channel <= channelCount; ++channel)
        stop(channel);
}

bool Mixer::isPlaying(int channel) const {
    return waiting_.contains(channel) ||
           (open_ && (channel == streamChannel_ ? streaming_->isPlaying() : mix_->playing(slotOf(channel)) != 0));
}

void Mixer::setVolume(int channel, float volume) {
    volumes_[channel] = volume;
    const auto level = static_cast<int>(std::clamp(volume, 0.0F, 1.0F) * fullLevel);
    if (open_)
        mix_->volume(slotOf(channel), level);
    if (channel == streamChannel_)
        mix_->volumeMusic(level);
}

const Mixer::Sound& Mixer::decoded(const std::string& name) {
    std::unique_ptr<Sound>& sound = sounds_[name];
    if (sound)
        return *sound;
    sound = std::make_unique<Sound>();
    if (!assets_.has(name) || !open_)
        return *sound;

    // Checked as a picture is, so that a pipe in a sound's place can't hold the game up.
    std::string trouble;
    std::uintmax_t size = 0;
    SDL_RWops* source = openRegularStream(assets_.pathOf(name), &trouble, &size);
    if (source && size > largestDecodedFile) {
        // Decoded ahead of the card, from a stream that is read ahead of the decoder, so that neither the card nor the
        // game waits for the disk: here, nothing of the file is read.
        const auto unreadable = [name](const std::string& trouble) { reportUnreadable(name, trouble); };
        if (SDL_RWops* music = openMusicStream(source, name, unreadable)) {
            CardFormat card;
            Uint16 format = 0;
            mix_->querySpec(&card.rate, &format, &card.channels);
            sound->music = std::make_unique<MusicPlayer>(music, card, unreadable);
        }
    } else if (source) {
        // The library's decoders speak for themselves, as of a piece that was cut short, and the game says what went
        // wrong in a line of its own.
        const Hush hush;
        sound->effect.reset(mix_->loadWav(source, 1));
    }
    if (!sound->effect && !sound->music)
        reportUnreadable(name, source ? SDL_GetError() : trouble);
    return *sound;
}

} // namespace quobble
