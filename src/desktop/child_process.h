#pragma once

#include "engine/regular_file.h"

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quobble {

/// How the game starts another program.
struct ChildStart {
    /// The program, looked for on the path, and its arguments.
    std::vector<std::string> command;
    /// Set for it, over the player's environment.
    std::vector<std::string> variables;
    /// In a process group of its own, with whatever it starts in turn, so that `end` ends them all, and a signal from
    /// the terminal to the game reaches none of them.
    bool ownGroup = false;
    /// Its standard output comes to the game, to be read by `line`, and what it says on stderr goes nowhere.
    bool answers = false;
};

/// Has this process, started by `parent`, killed when the thread of `parent` that started it ends, and ends it at once
/// where `parent` has ended already, before that was set. The kernel watches that one thread, not the whole of
/// `parent`: a child that a thread starts dies when the thread ends, though the game plays on, and one whose thread
/// ended before this was set is watched through the thread of `parent` that the kernel gave it to. The game starts
/// those that call this, the card probe's copy and the processes of its last message box, on its main thread, which
/// ends only with the game. It may be called in a process that was just forked.
void endWithParent(pid_t parent);

/// A program that the game started. It lives on when this is gone, unless it was ended.
class ChildProcess {
public:
    /// Nothing where it could not be started.
    static std::optional<ChildProcess> start(const ChildStart& how);

    pid_t id() const { return id_; }
    /// The first line that it writes, without its newline. Nothing where it writes none before the deadline, gives up
    /// its output first, or writes more than `longest` without one. It need not end for its line to count.
    std::optional<std::string> line(std::chrono::steady_clock::time_point deadline, std::size_t longest);
    /// Whether it ended well, waiting until the deadline at most. Nothing while it still runs.
    std::optional<bool> outcome(std::chrono::steady_clock::time_point deadline = {});
    /// Kills it, and its group if it has one of its own, and reaps it, waiting until the deadline at most: a process
    /// stuck in the kernel dies only once it leaves. Once `outcome` has reaped it, nothing is killed: what is left of
    /// its group lives on, as the group's number may be another's by then.
    void end(std::chrono::steady_clock::time_point deadline);

private:
    ChildProcess(pid_t id, FileDescriptor output, bool ownGroup)
        : id_(id), output_(std::move(output)), ownGroup_(ownGroup) {}

    pid_t id_;
    FileDescriptor output_;
    bool ownGroup_;
    std::optional<bool> outcome_;
};

} // namespace quobble
