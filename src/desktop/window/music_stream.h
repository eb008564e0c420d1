#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct SDL_RWops;

namespace quobble {

/// What a piece's stream keeps in memory, in bytes: the start of its file for good, and up to as much again as
/// `musicAheadBytes` of what follows the decoder's place. A piece no longer than both together is kept whole.
constexpr std::size_t musicHeadBytes = std::size_t{16} << 10;
constexpr std::size_t musicAheadBytes = std::size_t{48} << 10;

/// A piece of music's file, as its decoder reads it while the card plays: from memory, which a thread of the stream's
/// own, named "quobble music", keeps filled ahead of the decoder from the file. The card's thread reads the stream
/// while it holds the lock that every call of the game's takes, so neither waits for the disk while the buffer holds
/// out. The thread reads on past the file's end into what follows its start, and the start itself is always held, so
/// that a loop and a start from the beginning are answered from memory too.
///
/// It takes `file`, which after the opening only that thread reads, and the library that reads the stream is given it
/// to close, which ends the thread. Null, with SDL's error set, where the file's start can't be read. A file that
/// can't be read as the music plays, as one that was cut short or whose disk fails, ends the music: from then on every
/// read finds nothing and every seek fails, and `unreadable` is told why, once, on the stream's thread.
SDL_RWops* openMusicStream(SDL_RWops* file, std::function<void(const std::string& trouble)> unreadable);

} // namespace quobble
