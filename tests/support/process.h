#pragma once

#include "desktop/documents.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quobble {

/// Asks again and again, in real time, until the condition holds. The limit allows for a very busy machine.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

/// Whether the process, which need not be a child of this one, ends before `eventually` gives up. One that doesn't is
/// killed then, so as to leave nothing behind.
[[nodiscard]] bool endsInTime(pid_t process);

/// One of the programs that were built with the tests.
std::string builtProgram(const std::string& name);

/// Another program, started with its output going to files. It is killed if it outlives this object.
class Process {
public:
    /// The command is handed to `env`, so it may begin with `-u NAME` and `NAME=value`.
    explicit Process(std::vector<std::string> command, const std::string& input = "");
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t id() const { return id_; }
    void signal(int number) const;
    bool isRunning();
    /// Waits for its end. Nothing if it was killed by a signal, or doesn't end.
    std::optional<int> exitCode();

    // What it has written so far.
    std::string output() const;
    std::string errors() const;

private:
    TemporaryDirectory files_;
    pid_t id_ = 0;
    std::optional<int> status_;
};

} // namespace quobble
