#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quobble {

/// Says in one line on stderr that something went wrong. Can be called from any thread.
void reportProblem(std::string_view message);

/// A problem that may come back at every try, as a full disk does at every write: it is reported once, and again only
/// once it has changed, or has gone and come back.
class ProblemSaidOnce {
public:
    /// Nothing where the trouble has gone.
    void report(const std::optional<std::string>& problem);
    /// The same, where the line that tells of a new problem says more than the problem itself, which may change while
    /// the problem stays.
    void report(const std::optional<std::string>& problem, std::string_view line);

private:
    std::optional<std::string> last_;
};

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
