#include "desktop/child_process.h"

#include "desktop/process_start.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace quobble {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// How often a process is looked at while it is waited for.
constexpr auto glance = 5ms;

/// What posix_spawn's interfaces want, which hold on to the words.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Its own first, for a name that both have.
std::vector<std::string> environmentWith(const std::vector<std::string>& variables) {
    std::vector<std::string> environment = variables;
    for (std::string& variable : playerEnvironment()) {
        const std::string_view name = std::string_view(variable).substr(0, variable.find('=') + 1);
        if (std::ranges::none_of(variables, [&](const std::string& own) { return own.starts_with(name); }))
            environment.push_back(std::move(variable));
    }
    return environment;
}

} // namespace

void endWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(EXIT_FAILURE);
}

std::optional<ChildProcess> ChildProcess::start(const ChildStart& how) {
    std::array<int, 2> ends{-1, -1};
    if (how.answers && pipe2(ends.data(), O_CLOEXEC) != 0)
        return std::nullopt;
    FileDescriptor output(ends[0]);
    const FileDescriptor input(ends[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (how.answers) {
        posix_spawn_file_actions_adddup2(&actions, input.get(), STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (how.ownGroup) {
        // Set in the child before it runs the program, so that no signal to the group can miss it.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    std::vector<std::string> command = how.command;
    std::vector<std::string> environment = environmentWith(how.variables);
    const std::vector<char*> arguments = pointersTo(command);
    const std::vector<char*> variables = pointersTo(environment);
    pid_t id = 0;
    const bool started = !command.empty() && posix_spawnp(&id, command.front().c_str(), &actions, &attributes,
                                                          arguments.data(), variables.data()) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (!started)
        return std::nullopt;
    return ChildProcess(id, std::move(output), how.ownGroup);
}

std::optional<std::string> ChildProcess::line(Clock::time_point deadline, std::size_t longest) {
    std::string said;
    for (;;) {
        // A chunk may go on past the newline, and past `longest`: where the newline stands decides.
        if (const std::size_t end = said.find('\n'); end != std::string::npos && end <= longest) {
            said.resize(end);
            return said;
        }
        if (said.size() > longest)
            return std::nullopt;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{.fd = output_.get(), .events = POLLIN};
        const int polled = poll(&ready, 1, static_cast<int>(std::max(left.count(), 0L)));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return std::nullopt;
        std::array<char, 128> chunk{};
        const ssize_t read = ::read(output_.get(), chunk.data(), chunk.size());
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return std::nullopt;
        said.append(chunk.data(), static_cast<std::size_t>(read));
    }
}

std::optional<bool> ChildProcess::outcome(Clock::time_point deadline) {
    while (!outcome_) {
        int status = 0;
        const pid_t ended = waitpid(id_, &status, WNOHANG);
        if (ended == id_)
            outcome_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Reaped by someone else, which the game never does.
        else if (ended < 0 && errno != EINTR)
            outcome_ = false;
        else if (Clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(glance);
    }
    return outcome_;
}

void ChildProcess::end(Clock::time_point deadline) {
    // Until its first process is reaped, even once it has ended, the kernel gives its number to no other process, so
    // no other group can take that number. Once it is reaped, the number may be another's.
    if (!outcome_) {
        if (ownGroup_)
            kill(-id_, SIGKILL);
        kill(id_, SIGKILL);
    }
    outcome(deadline);
}

} // namespace quobble
