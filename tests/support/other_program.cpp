#include "support/other_program.h"

#include "support/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace quobble {
namespace {

using namespace std::chrono_literals;

/// Far longer than any statement takes on a busy machine: a program that gives no answer by then never will.
constexpr auto longestAnswer = 60s;
constexpr std::string_view errorMark = "error: ";

/// Both ends close as the other program starts.
std::pair<FileDescriptor, FileDescriptor> makePipe() {
    std::array<int, 2> ends{-1, -1};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot start another program");
    return {FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

/// Writes the whole of `text`, and says whether it could. A write to a program that has ended raises SIGPIPE, which
/// would end the tests: the signal is held back from this thread meanwhile, and taken away where the write raised it.
bool writeWhole(int descriptor, std::string_view text) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    int error = 0;
    while (!text.empty() && error == 0) {
        if (const ssize_t written = write(descriptor, text.data(), text.size()); written >= 0)
            text.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            error = errno;
    }
    if (error == EPIPE && !wasPending) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return error == 0;
}

} // namespace

OtherProgram::OtherProgram(const std::filesystem::path& file) {
    // All that the child uses is made before the fork: in a process with other threads it may only make system calls.
    std::string program = builtProgram("quobble-table-user");
    std::string path = file.string();
    std::array<char*, 3> arguments{program.data(), path.data(), nullptr};
    auto [programInput, input] = makePipe();
    auto [output, programOutput] = makePipe();
    const pid_t parent = getpid();

    id_ = fork();
    if (id_ < 0)
        throw std::system_error(errno, std::generic_category(), "cannot start " + program);
    if (id_ == 0) {
        // A test that crashes must not leave it holding the table, nor one that ended before this was set.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(EXIT_FAILURE);
        // The copies keep no close-on-exec flag, and the pipes' own ends close.
        dup2(programInput.get(), STDIN_FILENO);
        dup2(programOutput.get(), STDOUT_FILENO);
        execv(arguments[0], arguments.data());
        _exit(EXIT_FAILURE);
    }
    // Its own ends close here, so that its end is the end of its output.
    input_ = std::move(input);
    output_ = std::move(output);
}

OtherProgram::~OtherProgram() {
    if (commitLater_.joinable())
        commitLater_.join();
    // At the end of its input it closes its connection and ends.
    input_ = FileDescriptor();
    if (!eventually([this] { return waitpid(id_, nullptr, WNOHANG) != 0; })) {
        ::kill(id_, SIGKILL);
        waitpid(id_, nullptr, 0);
    }
}

std::string OtherProgram::run(const std::string& statement) {
    if (statement.find('\n') != std::string::npos)
        throw std::invalid_argument("another program takes one line at a time: " + statement);
    const std::scoped_lock talking(talk_);
    if (!writeWhole(input_.get(), statement + '\n'))
        throw std::runtime_error("the other program has ended, before " + statement);
    std::string said = answer();
    if (said.starts_with(errorMark))
        throw std::runtime_error(said.substr(errorMark.size()));
    return said;
}

void OtherProgram::restoreFrom(const std::filesystem::path& backup) {
    run(".restore " + backup.string());
}

void OtherProgram::keepLogAtClose() {
    run(".no-checkpoint-on-close");
}

void OtherProgram::letGo() {
    run(".close");
}

void OtherProgram::openAgain() {
    run(".open");
}

void OtherProgram::kill() const {
    ::kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
}

void OtherProgram::letGoAfter(Duration time) {
    if (commitLater_.joinable())
        commitLater_.join();
    commitLater_ = std::thread([this, time] {
        std::this_thread::sleep_for(time);
        try {
            run("COMMIT");
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the other program's commit failed: " << error.what();
        }
    });
}

std::string OtherProgram::answer() {
    const auto deadline = std::chrono::steady_clock::now() + longestAnswer;
    std::size_t end = 0;
    while ((end = unread_.find('\n')) == std::string::npos) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = output_.get(), .events = POLLIN};
        const int polled = poll(&ready, 1, static_cast<int>(std::max(left.count(), 0L)));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            throw std::system_error(errno, std::generic_category(), "cannot hear the other program");
        if (polled == 0)
            throw std::runtime_error("the other program gives no answer");
        std::array<char, 256> chunk{};
        const ssize_t count = read(output_.get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw std::system_error(errno, std::generic_category(), "cannot hear the other program");
        if (count == 0)
            throw std::runtime_error("the other program has ended");
        unread_.append(chunk.data(), static_cast<std::size_t>(count));
    }
    std::string line = unread_.substr(0, end);
    unread_.erase(0, end + 1);
    return line;
}

BusyTable::BusyTable(const std::filesystem::path& file) : program_(file) {
    program_.run("BEGIN IMMEDIATE");
}

LockedTable::LockedTable(const std::filesystem::path& file) : program_(file) {
    // The lock that a transaction takes as it first reads is kept after it.
    program_.run("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_schema; COMMIT");
}

} // namespace quobble
