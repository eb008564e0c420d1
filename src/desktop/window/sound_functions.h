#pragma once

#include "desktop/late_library.h"

#include <SDL_mixer.h>

namespace quobble {

/// The mixing library brings some twenty libraries of synthesisers and decoders that the first frame has no use for.
struct SoundFunctions {
    static constexpr const char* soname = "libSDL2_mixer-2.0.so.0";
    static constexpr std::string_view without = "the game plays without sound";

    void findIn(LateLibrary& library) {
        library.find(openAudio, "Mix_OpenAudio");
        library.find(closeAudio, "Mix_CloseAudio");
        library.find(quit, "Mix_Quit");
        library.find(allocateChannels, "Mix_AllocateChannels");
        library.find(volume, "Mix_Volume");
        library.find(volumeMusic, "Mix_VolumeMusic");
        library.find(playing, "Mix_Playing");
        library.find(playingMusic, "Mix_PlayingMusic");
        library.find(playChannel, "Mix_PlayChannel");
        library.find(playMusic, "Mix_PlayMusic");
        library.find(haltChannel, "Mix_HaltChannel");
        library.find(haltMusic, "Mix_HaltMusic");
        library.find(loadWav, "Mix_LoadWAV");
        library.find(loadMusic, "Mix_LoadMUS");
        library.find(freeChunk, "Mix_FreeChunk");
        library.find(freeMusic, "Mix_FreeMusic");
    }

    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
};

} // namespace quobble
