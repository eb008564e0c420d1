#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace quobble {

/// Of the samples that a player's decoder makes at a time at the piece's own rate, where they are converted to the
/// card's. The conversion resamples each such piece on its own, so a decode that is to come out the same converts the
/// same pieces.
constexpr std::size_t musicMadeBytes = std::size_t{4} << 10;

/// Of the sound card, as it was opened.
struct CardFormat {
    int rate = 0;
    int channels = 0;
};

/// Plays a piece of music from a stream of its file (`openMusicStream`): a thread of its own, named "quobble decoder",
/// decodes it at the piece's own rate, converts that to the card's, and puts it into a small ring of samples, and the
/// card's thread mixes what the ring holds. The card's thread waits for nothing but memory: where the stream can't keep
/// up, the music falls silent until it can, and every effect plays on. The decoder plays the piece round without a
/// gap, from its first sample again after its last.
///
/// A stream that ends the music, or a piece that can't be decoded, ends it for good: `unreadable` is told why, once,
/// unless the stream has said so itself: a file that is no MP3 says so, and one that fails to decode further on is
/// damaged.
class MusicPlayer {
public:
    MusicPlayer(SDL_RWops* stream, CardFormat card, std::function<void(const std::string& trouble)> unreadable);
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;
    /// Never waits for the disk.
    ~MusicPlayer();

    /// From the start, as many times, or forever where that is `Audio::forever`.
    void play(int times);
    void stop();
    /// Until it is stopped, or has played its times or failed and the card has mixed all that was decoded.
    bool isPlaying() const;

    /// On the card's thread: adds what the ring holds to `into`, at `level` out of the mixer's full volume. How many of
    /// the bytes it added to; the rest stay silent.
    std::size_t mixInto(Uint8* into, int length, int level);

private:
    struct State;

    std::unique_ptr<State> state_;
};

} // namespace quobble
