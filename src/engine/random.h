#pragma once

#include <cstdint>

namespace quobble {

/// Uniform draws. Unlike the standard distributions, a seed gives the same numbers with every library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// A whole number from `low` to `high`, both included.
    int between(int low, int high);
    /// A real in [0, 1).
    float fraction();
    bool coinFlip() { return between(0, 1) == 1; }

private:
    std::uint64_t next();

    std::uint64_t state_;
};

} // namespace quobble
