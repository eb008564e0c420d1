#pragma once

#include <filesystem>

struct SDL_Surface;

namespace quobble {

/// Reads a PNG file of the kinds that the game's own pictures are, several times faster than the image library, into a
/// surface of the same format and the same bytes as the library would give. The file's bytes are freed as soon as they
/// are inflated. Null for anything else, which is then the library's to read: other depths and colour types,
/// interlacing, any chunk besides the image's header, data and end, a bad checksum, a damaged or truncated file, a
/// size out of reason, a file that cannot be read, and any file that is no PNG at all. What is not a regular file, such
/// as a pipe, is not opened.
SDL_Surface* readOwnPng(const std::filesystem::path& path);

} // namespace quobble
