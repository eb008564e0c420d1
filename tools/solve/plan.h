#pragma once

#include "engine/time.h"

#include <string>
#include <string_view>
#include <vector>

// A way to play a level, and its form as lines of a driver script.
namespace quobble {

/// Every wait is a number of these: a whole number of ticks and of milliseconds, and as exact as a hand can be.
using Beats = std::chrono::duration<int, std::deci>;

/// Wait, drag the cannon, tap. Places are whole pixels.
struct Shot {
    /// Since the shot before, or since play began.
    Beats delay{};
    int cannonY = 0;
    int fingerX = 0;
    int fingerY = 0;

    bool operator==(const Shot&) const = default;
};

using Plan = std::vector<Shot>;

/// Where the cannon stands when that many of the plan's shots have been fired.
int cannonYAfter(const Plan& plan, std::size_t shots);

std::string waitLine(Beats time);
/// The drag and the tap of one shot, without its wait.
std::string touchLines(const Plan& plan, std::size_t index);

std::string writePlan(const Plan& plan);
/// The reverse of `writePlan`. It passes over the lines that it has no use for.
Plan readPlan(std::string_view script);

} // namespace quobble
