#pragma once

#include <chrono>
#include <cstdint>

namespace quobble {

using namespace std::chrono_literals;

inline constexpr int ticksPerSecond = 30;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, ticksPerSecond>>;

/// Game time, in a unit that holds both ticks and milliseconds exactly, so that nothing drifts.
using Duration = std::common_type_t<Ticks, std::chrono::milliseconds>;

/// A reading of the device's clock.
using ClockTime = std::chrono::sys_seconds;

} // namespace quobble
