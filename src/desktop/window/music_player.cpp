#include "desktop/window/music_player.h"

#include "desktop/c_handle.h"
#include "desktop/window/decoder_functions.h"
#include "desktop/window/music_stream.h"
#include "engine/platform.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quobble {
namespace {

/// Of the samples ahead of the card, in frames: a fifth of a second at the card's rate, whatever it is, several times
/// what the card, as the game opens it, takes at a time.
std::size_t ringFrames(const CardFormat& card) {
    return (static_cast<std::size_t>(card.rate) + 4) / 5;
}

// A decoder is made only once the library is loaded.
void destroyDecoder(mpg123_handle* decoder) {
    lateFunctions<DecoderFunctions>()->destroy(decoder);
}

using Decoder = CHandle<mpg123_handle, destroyDecoder>;
using Stream = CHandle<SDL_RWops, SDL_RWclose>;
using Converter = CHandle<SDL_AudioStream, SDL_FreeAudioStream>;

bool isAbandoned(SDL_RWops* stream) {
    return SDL_RWseek(stream, 0, RW_SEEK_CUR) < 0;
}

const std::string damaged = "it is damaged";

} // namespace

struct MusicPlayer::State {
    /// What a turn of the decoder made.
    struct Made {
        std::size_t bytes = 0;
        /// It came to the piece's end, and went back to its start.
        bool round = false;
        /// Why the piece can't be played on: empty where whatever failed has said so itself.
        std::optional<std::string> trouble;
    };

    State(SDL_RWops* stream, CardFormat card, std::function<void(const std::string&)> unreadable)
        : stream(stream), card(card), unreadable(std::move(unreadable)),
          ring(ringFrames(card) * 2 * static_cast<std::size_t>(channels)),
          decodeBytes(ringFrames(card) / 2 * 2 * static_cast<std::size_t>(channels)) {}

    void decode();
    /// Opens the decoder on the stream, and the conversion from the piece's rate to the card's. Why it couldn't, if it
    /// couldn't.
    std::optional<std::string> open();
    /// The conversion from the rate that the decoder makes now. Whether it could be made.
    bool convertFromThePiecesRate();
    /// Decodes into the room that follows what the ring holds, until it is full or the stream fails or ends, and plays
    /// again from the start as many times as are left.
    void fill(std::unique_lock<std::mutex>& lock);
    /// With no lock held: up to `room` bytes of samples in the card's format. Where the piece ends for the `last`
    /// time, all that the conversion holds comes first.
    Made decodeInto(Uint8* into, std::size_t room, bool last);
    /// With no lock held: back to the piece's first sample.
    Made goRound();
    /// Under the lock, which it lets go of to say so: the piece can't be played.
    void fail(std::unique_lock<std::mutex>& lock, const std::string& trouble);
    /// Under the lock: there is nothing more to play.
    void finish() {
        ended = true;
        playing = playing && held > 0;
    }

    /// Closed after the decoder that reads it.
    const Stream stream;
    const CardFormat card;
    /// The ring holds two channels, or one where the card has one; a card of more has the first two.
    const int channels = std::min(card.channels, 2);
    const std::function<void(const std::string&)> unreadable;
    const DecoderFunctions* mpg = nullptr;
    /// The decoder's thread's alone.
    Decoder decoder;
    Converter converter;
    long pieceRate = 0;
    /// Where the piece's rate is not the card's.
    std::vector<Uint8> made;
    /// The conversion was told that the piece ends, and gives what it kept.
    bool flushed = false;

    std::mutex mutex;
    /// The decoder's thread is told that there is room, that the piece starts again or stops, or that the player goes.
    std::condition_variable wanted;
    /// The samples ahead, `held` bytes of them from `first`, in the card's format.
    std::vector<Uint8> ring;
    /// The decoder is woken for as much room, half of the ring's.
    const std::size_t decodeBytes;
    std::size_t first = 0;
    std::size_t held = 0;
    bool playing = false;
    /// Set by `play`, for the decoder's thread to go back to the start.
    bool fromTheStart = false;
    /// Counts the starts and stops, so that what the decoder made before one is not kept after it.
    unsigned starts = 0;
    int timesLeft = 0;
    /// The decoder has made everything that it will.
    bool ended = false;
    bool failed = false;
    bool ending = false;
    std::thread decoding;
};

MusicPlayer::MusicPlayer(SDL_RWops* stream, CardFormat card, std::function<void(const std::string&)> unreadable)
    : state_(std::make_unique<State>(stream, card, std::move(unreadable))) {
    state_->decoding = std::thread([state = state_.get()] { state->decode(); });
    pthread_setname_np(state_->decoding.native_handle(), "quobble decoder");
}

MusicPlayer::~MusicPlayer() {
    {
        const std::scoped_lock lock(state_->mutex);
        state_->ending = true;
    }
    // A read that waits for the file returns at once, so the thread ends without the disk.
    abandonMusicStream(state_->stream.get());
    state_->wanted.notify_one();
    state_->decoding.join();
}

void MusicPlayer::play(int times) {
    {
        const std::scoped_lock lock(state_->mutex);
        if (state_->failed)
            return;
        state_->playing = true;
        state_->fromTheStart = true;
        state_->ended = false;
        state_->timesLeft = times;
        state_->first = 0;
        state_->held = 0;
        ++state_->starts;
    }
    state_->wanted.notify_one();
}

void MusicPlayer::stop() {
    const std::scoped_lock lock(state_->mutex);
    state_->playing = false;
    state_->held = 0;
    ++state_->starts;
}

bool MusicPlayer::isPlaying() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->playing;
}

std::size_t MusicPlayer::mixInto(Uint8* into, int length, int level) {
    State& state = *state_;
    const std::scoped_lock lock(state.mutex);
    const auto asked = static_cast<std::size_t>(length);
    std::size_t wanted = asked;
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(state.card.channels);
    const std::size_t ringFrameBytes = 2 * static_cast<std::size_t>(state.channels);
    while (wanted > 0 && state.held > 0) {
        const std::size_t frames =
            std::min(wanted / frameBytes, std::min(state.held, state.ring.size() - state.first) / ringFrameBytes);
        if (frames == 0)
            break;
        if (frameBytes == ringFrameBytes)
            SDL_MixAudioFormat(into, state.ring.data() + state.first, AUDIO_S16SYS,
                               static_cast<Uint32>(frames * frameBytes), level);
        else
            for (std::size_t frame = 0; frame < frames; ++frame)
                SDL_MixAudioFormat(into + frame * frameBytes, state.ring.data() + state.first + frame * ringFrameBytes,
                                   AUDIO_S16SYS, static_cast<Uint32>(ringFrameBytes), level);
        const std::size_t used = frames * ringFrameBytes;
        into += frames * frameBytes;
        wanted -= frames * frameBytes;
        const bool hadRoom = state.ring.size() - state.held >= state.decodeBytes;
        state.first = (state.first + used) % state.ring.size();
        state.held -= used;
        if (!hadRoom && state.ring.size() - state.held >= state.decodeBytes)
            state.wanted.notify_one();
    }
    if (state.ended && state.held == 0)
        state.playing = false;
    return asked - wanted;
}

void MusicPlayer::State::decode() {
    // The decoder reads the stream as it opens, which may wait for the disk.
    const std::optional<std::string> trouble = open();
    std::unique_lock lock(mutex);
    if (trouble)
        fail(lock, *trouble);
    while (!failed) {
        wanted.wait(lock, [this] {
            return ending || fromTheStart || (playing && !ended && ring.size() - held >= decodeBytes);
        });
        if (ending)
            break;
        fill(lock);
    }
    lock.unlock();
    // SDL keeps what it has to say for each thread, and would otherwise keep this one's to the program's end.
    SDL_TLSCleanup();
}

std::optional<std::string> MusicPlayer::State::open() {
    mpg = lateFunctions<DecoderFunctions>();
    // Without the library the loader has said what is missing.
    if (!mpg)
        return "";
    int error = MPG123_OK;
    decoder.reset(mpg->create(nullptr, &error));
    const auto readStream = [](void* stream, void* into, std::size_t length) -> mpg123_ssize_t {
        return static_cast<mpg123_ssize_t>(SDL_RWread(static_cast<SDL_RWops*>(stream), into, 1, length));
    };
    const auto seekStream = [](void* stream, off_t offset, int whence) -> off_t {
        // The system's names for the places are SDL's.
        return SDL_RWseek(static_cast<SDL_RWops*>(stream), offset, whence);
    };
    // Any rate that the decoder makes, with the card's channels: the conversion makes the card's rate of it. The game
    // says what went wrong in a line of its own.
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg->rates(&rates, &rateCount);
    bool ready = decoder && mpg->param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
                 mpg->formatNone(decoder.get()) == MPG123_OK;
    for (const long rate : std::span(rates, rateCount))
        ready = ready && mpg->format(decoder.get(), rate, channels == 1 ? MPG123_MONO : MPG123_STEREO,
                                     MPG123_ENC_SIGNED_16) == MPG123_OK;
    if (!ready || mpg->replaceReader(decoder.get(), readStream, seekStream, nullptr) != MPG123_OK ||
        mpg->openHandle(decoder.get(), stream.get()) != MPG123_OK)
        return "its decoder can't be started";
    // The decoder's first read of the stream, which finds the piece's rate.
    long rate = 0;
    int pieceChannels = 0;
    int encoding = 0;
    if (mpg->getFormat(decoder.get(), &rate, &pieceChannels, &encoding) != MPG123_OK)
        return isAbandoned(stream.get()) ? "" : "it is not an MP3 file";
    pieceRate = rate;
    if (!convertFromThePiecesRate())
        return SDL_GetError();
    return std::nullopt;
}

bool MusicPlayer::State::convertFromThePiecesRate() {
    flushed = false;
    // At the card's own rate, the decoder makes the samples where the card finds them.
    if (pieceRate == card.rate) {
        converter.reset();
        made = {};
        return true;
    }
    converter.reset(SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(pieceRate),
                                       AUDIO_S16SYS, static_cast<Uint8>(channels), card.rate));
    made.resize(musicMadeBytes);
    return converter != nullptr;
}

void MusicPlayer::State::fail(std::unique_lock<std::mutex>& lock, const std::string& trouble) {
    failed = true;
    finish();
    lock.unlock();
    // A stream that failed has said why, and one that was abandoned has nothing to say.
    if (!trouble.empty() && !isAbandoned(stream.get()))
        unreadable(trouble);
    lock.lock();
}

void MusicPlayer::State::fill(std::unique_lock<std::mutex>& lock) {
    while (!ending) {
        const unsigned start = starts;
        const bool rewind = std::exchange(fromTheStart, false);
        const std::size_t at = (first + held) % ring.size();
        const std::size_t room = std::min(ring.size() - held, ring.size() - at);
        if (!rewind && (ended || !playing || room == 0))
            return;
        const bool last = timesLeft != Audio::forever && timesLeft <= 1;
        lock.unlock();

        // The room that it decodes into is nobody else's until it is counted as held.
        Made turn;
        if (rewind) {
            if (converter)
                SDL_AudioStreamClear(converter.get());
            flushed = false;
            turn = goRound();
            turn.round = false;
        } else
            turn = decodeInto(ring.data() + at, room, last);
        lock.lock();

        if (turn.trouble) {
            fail(lock, *turn.trouble);
            return;
        }
        if (start != starts)
            continue;
        held += turn.bytes;
        if (turn.round && timesLeft != Audio::forever && --timesLeft <= 0) {
            finish();
            return;
        }
    }
}

MusicPlayer::State::Made MusicPlayer::State::decodeInto(Uint8* into, std::size_t room, bool last) {
    const bool converting = converter != nullptr;
    if (converting) {
        if (const int ready = SDL_AudioStreamAvailable(converter.get()); ready > 0) {
            const int got = SDL_AudioStreamGet(converter.get(), into,
                                               static_cast<int>(std::min(room, static_cast<std::size_t>(ready))));
            return got < 0 ? Made{.trouble = SDL_GetError()} : Made{.bytes = static_cast<std::size_t>(got)};
        }
        if (flushed)
            return goRound();
    }
    std::size_t bytes = 0;
    const int result =
        mpg->read(decoder.get(), converting ? made.data() : into, converting ? made.size() : room, &bytes);
    if (result != MPG123_OK && result != MPG123_DONE && result != MPG123_NEW_FORMAT)
        return {.trouble = damaged};
    if (result == MPG123_NEW_FORMAT) {
        long rate = 0;
        int pieceChannels = 0;
        int encoding = 0;
        if (mpg->getFormat(decoder.get(), &rate, &pieceChannels, &encoding) != MPG123_OK)
            return {.trouble = damaged};
        if (rate != std::exchange(pieceRate, rate) && !convertFromThePiecesRate())
            return {.trouble = SDL_GetError()};
    }
    // A new format comes before the samples that have it.
    Made turn{.bytes = converting ? 0 : bytes};
    if (converting && bytes > 0 && SDL_AudioStreamPut(converter.get(), made.data(), static_cast<int>(bytes)) != 0)
        return {.trouble = SDL_GetError()};
    if (result != MPG123_DONE)
        return turn;
    // At the end, the decoder goes back to the first sample, which follows the last without a gap. The conversion
    // keeps the last few samples for what follows them, which it gives up only once it is told that nothing will.
    if (!converting || !last) {
        Made round = goRound();
        round.bytes = turn.bytes;
        return round;
    }
    SDL_AudioStreamFlush(converter.get());
    flushed = true;
    return turn;
}

MusicPlayer::State::Made MusicPlayer::State::goRound() {
    flushed = false;
    if (mpg->seek(decoder.get(), 0, SEEK_SET) < 0)
        return {.trouble = damaged};
    return {.round = true};
}

} // namespace quobble
