#pragma once

#include "desktop/late_library.h"

// The game reads every file with the system's own size of offsets.
#define MPG123_NO_LARGENAME
#include <mpg123.h>

namespace quobble {

#define QUOBBLE_DECODER_FUNCTIONS(X)                                                                                   \
    X(create, mpg123_new)                                                                                              \
    X(destroy, mpg123_delete)                                                                                          \
    X(param, mpg123_param2)                                                                                            \
    X(formatNone, mpg123_format_none)                                                                                  \
    X(format, mpg123_format)                                                                                           \
    X(rates, mpg123_rates)                                                                                             \
    X(getFormat, mpg123_getformat)                                                                                     \
    X(replaceReader, mpg123_replace_reader_handle)                                                                     \
    X(openHandle, mpg123_open_handle)                                                                                  \
    X(read, mpg123_read)                                                                                               \
    X(seek, mpg123_seek)

/// The decoder of the music, which the mixing library brings with it, so that loading it late costs nothing more.
struct DecoderFunctions {
    static constexpr const char* soname = "libmpg123.so.0";
    static constexpr std::string_view without = "the game plays without music";

    QUOBBLE_LATE_FUNCTIONS(QUOBBLE_DECODER_FUNCTIONS)
};

} // namespace quobble
