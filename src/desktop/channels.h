#pragma once

#include "engine/platform.h"

namespace quobble {

/// The lowest silent channel above the `reserved` ones, if there is any.
inline std::optional<int> firstFreeChannel(const Audio& audio, int reserved) {
    for (int channel = reserved + 1; channel <= Audio::channelCount; ++channel) {
        if (!audio.isPlaying(channel))
            return channel;
    }
    return std::nullopt;
}

} // namespace quobble
