#include "desktop/window/music_player.h"

#include "desktop/c_handle.h"
#include "desktop/window/decoder_functions.h"
#include "desktop/window/music_stream.h"
#include "engine/platform.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace quobble {
namespace {

/// Of the samples ahead of the card: a fifth of a second, which the card takes a twentieth of at a time.
constexpr std::size_t ringBytes = std::size_t{32} << 10;
/// The decoder is woken for as much room.
constexpr std::size_t decodeBytes = ringBytes / 2;

// A decoder is made only once the library is loaded.
void destroyDecoder(mpg123_handle* decoder) {
    lateFunctions<DecoderFunctions>()->destroy(decoder);
}

using Decoder = CHandle<mpg123_handle, destroyDecoder>;

bool isAbandoned(SDL_RWops* stream) {
    return SDL_RWseek(stream, 0, RW_SEEK_CUR) < 0;
}

} // namespace

struct MusicPlayer::State {
    State(SDL_RWops* stream, CardFormat card, std::function<void(const std::string&)> unreadable)
        : stream(stream), card(card), unreadable(std::move(unreadable)), ring(ringBytes) {}

    ~State() { SDL_RWclose(stream); }

    void decode();
    /// Opens the decoder on the stream, for the card's rate and channels. Whether it could.
    bool open();
    /// Decodes into the room that follows what the ring holds, until it is full or the stream fails or ends, and plays
    /// again from the start as many times as are left.
    void fill(std::unique_lock<std::mutex>& lock);
    /// Under the lock, which it lets go of to say so: the piece can't be played.
    void fail(std::unique_lock<std::mutex>& lock);
    /// Under the lock: there is nothing more to play.
    void finish() {
        ended = true;
        playing = playing && held > 0;
    }

    SDL_RWops* const stream;
    const CardFormat card;
    const std::function<void(const std::string&)> unreadable;
    const DecoderFunctions* mpg = nullptr;
    /// The decoder's thread's alone.
    Decoder decoder;

    std::mutex mutex;
    /// The decoder's thread is told that there is room, that the piece starts again or stops, or that the player goes.
    std::condition_variable wanted;
    /// The samples ahead, `held` bytes of them from `first`, in the card's format.
    std::vector<Uint8> ring;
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
    : state_(std::make_shared<State>(stream, card, std::move(unreadable))) {
    state_->decoding = std::thread([state = state_.get()] { state->decode(); });
    pthread_setname_np(state_->decoding.native_handle(), "quobble decoder");
}

MusicPlayer::~MusicPlayer() {
    {
        const std::scoped_lock lock(state_->mutex);
        state_->ending = true;
    }
    // A read that waits for the file returns at once, so the thread ends without the disk.
    abandonMusicStream(state_->stream);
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
    // The ring holds two channels, or one where the card has one; a card of more has the first two.
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(state.card.channels);
    const std::size_t ringFrameBytes = 2 * static_cast<std::size_t>(std::min(state.card.channels, 2));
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
        const bool hadRoom = state.ring.size() - state.held >= decodeBytes;
        state.first = (state.first + used) % state.ring.size();
        state.held -= used;
        if (!hadRoom && state.ring.size() - state.held >= decodeBytes)
            state.wanted.notify_one();
    }
    if (state.ended && state.held == 0)
        state.playing = false;
    return asked - wanted;
}

void MusicPlayer::State::decode() {
    // The decoder reads the stream as it opens, which may wait for the disk.
    const bool opened = open();
    std::unique_lock lock(mutex);
    if (!opened)
        fail(lock);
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

bool MusicPlayer::State::open() {
    mpg = lateFunctions<DecoderFunctions>();
    if (!mpg)
        return false;
    int error = MPG123_OK;
    decoder.reset(mpg->create(nullptr, &error));
    if (!decoder)
        return false;
    const auto readStream = [](void* stream, void* into, std::size_t length) -> mpg123_ssize_t {
        return static_cast<mpg123_ssize_t>(SDL_RWread(static_cast<SDL_RWops*>(stream), into, 1, length));
    };
    const auto seekStream = [](void* stream, off_t offset, int whence) -> off_t {
        // The system's names for the places are SDL's.
        return SDL_RWseek(static_cast<SDL_RWops*>(stream), offset, whence);
    };
    // The game says what went wrong in a line of its own.
    return mpg->param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
           mpg->formatNone(decoder.get()) == MPG123_OK &&
           mpg->format(decoder.get(), card.rate, card.channels == 1 ? MPG123_MONO : MPG123_STEREO,
                       MPG123_ENC_SIGNED_16) == MPG123_OK &&
           mpg->replaceReader(decoder.get(), readStream, seekStream, nullptr) == MPG123_OK &&
           mpg->openHandle(decoder.get(), stream) == MPG123_OK;
}

void MusicPlayer::State::fail(std::unique_lock<std::mutex>& lock) {
    failed = true;
    finish();
    lock.unlock();
    // A stream that failed has said why, and one that was abandoned has nothing to say.
    if (!isAbandoned(stream))
        unreadable("it is damaged");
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
        lock.unlock();

        // The room that it decodes into is nobody else's until it is counted as held.
        std::size_t made = 0;
        const int result = rewind ? MPG123_DONE : mpg->read(decoder.get(), ring.data() + at, room, &made);
        // At the end, the decoder goes back to the first sample, which follows the last without a gap.
        const bool round = result == MPG123_DONE && mpg->seek(decoder.get(), 0, SEEK_SET) >= 0;
        lock.lock();

        if ((result != MPG123_DONE && result != MPG123_OK && result != MPG123_NEW_FORMAT) ||
            (result == MPG123_DONE && !round)) {
            fail(lock);
            return;
        }
        if (start != starts)
            continue;
        held += made;
        if (result == MPG123_DONE && !rewind && timesLeft != Audio::forever && --timesLeft <= 0) {
            finish();
            return;
        }
    }
}

} // namespace quobble
