/*
 * Keeps for each channel the sound and the tick at which it ends, and compares that with a count
 * of ticks.
 */
#include "desktop/headless/silent_audio.h"

#include "desktop/channels.h"

namespace quobble {

std::string SilentAudio::playingOn(int channel) const {
    return isPlaying(channel) ? at(channel).sound : "";
}

std::optional<int> SilentAudio::play(std::string_view sound, int loops, std::optional<int> channel) {
    load(sound);
    if (!channel)
        channel = firstFreeChannel(*this, reserved_);
    if (channel) {
        // The first playing isn't among the loops: 0 lasts one second, 2 lasts three.
        at(*channel) = {std::string(sound), loops == forever ? Ticks::max() : now_ + (loops + 1) * 1s};
        played.emplace_back(sound);
    }
    return channel;
}

} // namespace quobble
