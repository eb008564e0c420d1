#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct SDL_RWops;

namespace quobble {

/// What a piece's stream keeps in memory, in bytes: the start of its file for good, and up to `musicAheadBytes` of
/// what follows the decoder's place. A piece no longer than both together is kept whole. The file is read in pieces of
/// `musicReadBytes`, each once the decoder has used as much, so that once the thread has caught up, no less than the
/// difference, 3 s of the game's music, is ahead.
constexpr std::size_t musicHeadBytes = std::size_t{16} << 10;
constexpr std::size_t musicAheadBytes = std::size_t{64} << 10;
constexpr std::size_t musicReadBytes = std::size_t{16} << 10;

/// A piece of music's file, as its decoder reads it: from memory, which a thread of the stream's own, named "quobble
/// music", keeps filled ahead of the decoder from the file, so that the decoder waits for the disk only once the
/// buffer is used up. The thread reads on past the file's end into what follows its start, and the start itself is
/// always held, so that a loop and a start from the beginning are answered from memory too.
///
/// It takes `file`, which only that thread reads, and the library that reads the stream is given it to close. The
/// opening reads nothing: the thread reads the file's size and start first, and the stream's reads, seeks and size wait
/// for them, so that whatever opens the stream never waits for the disk. The close never waits for the disk either: it
/// joins the thread, unless the thread is in a read of the file, which then ends on its own once the disk answers, with
/// everything that it uses. A stream of the same `piece` that opens meanwhile takes that thread over instead of
/// starting another: once the disk answers, the thread reads the new stream's file, so that a disk that never answers
/// holds up one thread and its file however often the piece is opened again. Null, with SDL's error set, only where
/// there is no memory for it. A file that can't be read, from its start or as the music plays, as one that was cut
/// short or whose disk fails, ends the music: from then on every read finds nothing and every seek fails, and
/// `unreadable` is told why, once, on the stream's thread. The stream stays so even once the file is whole again; a new
/// one reads it afresh.
SDL_RWops* openMusicStream(SDL_RWops* file, std::string piece,
                           std::function<void(const std::string& trouble)> unreadable);

/// From then on, reads of the stream find nothing and a read that waits for the file returns at once, so that whatever
/// decodes it can be ended before the stream is closed.
void abandonMusicStream(SDL_RWops* stream);

} // namespace quobble
