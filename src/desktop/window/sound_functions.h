/*
 * Lists the SDL_mixer functions that the game calls, and builds from that list a struct that also
 * names the library to find them in and what the player loses without it. `WindowManagerQuestions`
 * in window.cpp has the same shape: there `lateFunctions` gives a pointer to the struct, which is
 * checked for null before any call goes through its members.
 */
#pragma once

#include "desktop/late_library.h"

#include <SDL_mixer.h>

namespace quobble {

// Each entry pairs the member's name with the library's own. A new entry goes before the last line
// or needs a backslash added there, as the list ends at the first line without one.
#define QUOBBLE_SOUND_FUNCTIONS(X)                                                                                     \
    X(openAudio, Mix_OpenAudio)                                                                                        \
    X(closeAudio, Mix_CloseAudio)                                                                                      \
    X(quit, Mix_Quit)                                                                                                  \
    X(allocateChannels, Mix_AllocateChannels)                                                                          \
    X(volume, Mix_Volume)                                                                                              \
    X(volumeMusic, Mix_VolumeMusic)                                                                                    \
    X(playing, Mix_Playing)                                                                                            \
    X(playChannel, Mix_PlayChannel)                                                                                    \
    X(hookMusic, Mix_HookMusic)                                                                                        \
    X(querySpec, Mix_QuerySpec)                                                                                        \
    X(haltChannel, Mix_HaltChannel)                                                                                    \
    X(loadWav, Mix_LoadWAV_RW)                                                                                         \
    X(freeChunk, Mix_FreeChunk)

/// The mixing library brings some twenty libraries of synthesisers and decoders that the first frame has no use for.
struct SoundFunctions {
    // The name with its version, as the plain `.so` name usually comes only with development
    // packages.
    static constexpr const char* soname = "libSDL2_mixer-2.0.so.0";
    static constexpr std::string_view without = "the game plays without sound";

    // The list's name goes in without arguments, so it isn't expanded until the macro gives it an
    // X.
    QUOBBLE_LATE_FUNCTIONS(QUOBBLE_SOUND_FUNCTIONS)
};

} // namespace quobble
