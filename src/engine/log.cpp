/*
 * Writes problems to stderr, or keeps them while at least one `HeldProblems` lives. One mutex
 * guards both the count of holders and the waiting lines, so a report is either said or kept,
 * whichever thread it comes from.
 */
#include "engine/log.h"

#include <iostream>
#include <mutex>
#include <string>
#include <vector>

namespace quobble {
namespace {

struct Held {
    std::mutex mutex;
    int holders = 0;
    std::vector<std::string> lines;
};

Held& held() {
    static Held state;
    return state;
}

void say(std::string_view line) {
    std::cerr << "quobble: " << line << '\n';
}

} // namespace

void reportProblem(std::string_view message) {
    Held& state = held();
    const std::scoped_lock lock(state.mutex);
    if (state.holders > 0)
        state.lines.emplace_back(message);
    else
        say(message);
}

HeldProblems::HeldProblems() {
    Held& state = held();
    const std::scoped_lock lock(state.mutex);
    ++state.holders;
}

HeldProblems::~HeldProblems() {
    Held& state = held();
    const std::scoped_lock lock(state.mutex);
    // With two holders, the first to go takes the count from 2 to 1 and leaves the lines waiting.
    if (--state.holders > 0)
        return;
    for (const std::string& line : state.lines)
        say(line);
    state.lines.clear();
}

void ProblemSaidOnce::report(const std::optional<std::string>& problem) {
    report(problem, problem.value_or(""));
}

void ProblemSaidOnce::report(const std::optional<std::string>& problem, std::string_view line) {
    if (problem && problem != last_)
        reportProblem(line);
    // Set even when there is no problem, so that the same one counts as new when it returns.
    last_ = problem;
}

} // namespace quobble
