/*
 * Opens a regular file as an SDL stream, passing the duty to close it from the descriptor to the
 * FILE and then to SDL.
 */
#include "desktop/regular_stream.h"

#include "engine/regular_file.h"

#include <SDL_error.h>
#include <SDL_rwops.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quobble {

SDL_RWops* openRegularStream(const std::filesystem::path& file, std::string* trouble, std::uintmax_t* size) {
    RegularFile opened = openRegularFile(file);
    std::FILE* stream = opened.descriptor.get() >= 0 ? fdopen(opened.descriptor.get(), "rb") : nullptr;
    if (!stream) {
        if (trouble)
            *trouble = opened.missing            ? "it is missing"
                       : !opened.trouble.empty() ? opened.trouble
                                                 : std::strerror(errno);
        return nullptr;
    }
    // The FILE closes the descriptor from here on, and a second close could hit another file that
    // got the same number.
    opened.descriptor.release();
    if (size)
        *size = opened.size;
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
    if (!source) {
        // SDL took nothing over, so the FILE is still ours to close.
        std::fclose(stream);
        if (trouble)
            *trouble = SDL_GetError();
    }
    return source;
}

} // namespace quobble
