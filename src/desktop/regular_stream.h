#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_RWops;

namespace quobble {

/// A file for SDL and the libraries that it loads to read, opened as `openRegularFile` opens it: only a regular file,
/// and without blocking, so that a pipe or a device in its place can't hold the game up. Null for anything else, and
/// `trouble`, if given, then says why. `size`, if given, is told the file's size as it was opened, which costs no read
/// of it. The library that reads it is given it to close.
SDL_RWops* openRegularStream(const std::filesystem::path& file, std::string* trouble = nullptr,
                             std::uintmax_t* size = nullptr);

} // namespace quobble
