#include "engine/random.h"

namespace quobble {

int Random::between(int low, int high) {
    const auto choices = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(next() % choices));
}

float Random::fraction() {
    constexpr int floatBits = 24;
    return static_cast<float>(next() >> (64 - floatBits)) / (1 << floatBits);
}

// SplitMix64: neighbouring seeds give unrelated sequences from the first draw on.
std::uint64_t Random::next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

} // namespace quobble
