#pragma once

#include <string_view>

namespace quobble {

/// Says in one line on stderr that something went wrong. Can be called from any thread.
void reportProblem(std::string_view message);

/// While one lives, on any thread, the lines of `reportProblem` wait, and they are said as the last one goes: for a
/// time when stderr leads nowhere.
class HeldProblems {
public:
    HeldProblems();
    HeldProblems(const HeldProblems&) = delete;
    HeldProblems& operator=(const HeldProblems&) = delete;
    ~HeldProblems();
};

} // namespace quobble
