#include "support/kill_points.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

namespace quobble {
namespace {

bool changesFiles(const __ptrace_syscall_info& call) {
    static const std::set<unsigned long long> changing{
        SYS_write,     SYS_pwrite64, SYS_writev,          SYS_pwritev,   SYS_pwritev2, SYS_fsync,
        SYS_fdatasync, SYS_syncfs,   SYS_sync_file_range, SYS_sync,      SYS_renameat, SYS_renameat2,
        SYS_unlinkat,  SYS_truncate, SYS_ftruncate,       SYS_fallocate, SYS_mkdirat,
#ifdef SYS_rename
        SYS_rename,    SYS_unlink,   SYS_rmdir,           SYS_mkdir,     SYS_creat,
#endif
    };
#ifdef SYS_open
    if (call.entry.nr == SYS_open)
        return (call.entry.args[1] & O_CREAT) != 0;
#endif
    if (call.entry.nr == SYS_openat)
        return (call.entry.args[2] & O_CREAT) != 0;
    return changing.contains(call.entry.nr);
}

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::function<void()>& writeEnd() {
    static std::function<void()> end;
    return end;
}

constexpr long tracing = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE;

/// The child's threads other than its first, which its `prepare` may have started, are followed too: each is stopped
/// where it is, and goes on once the tracer hears of the stop.
void followOtherThreads(pid_t child) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(child) + "/task")) {
        const pid_t thread = std::stoi(task.path().filename().string());
        if (thread == child)
            continue;
        if (ptrace(PTRACE_SEIZE, thread, nullptr, tracing) != 0 || ptrace(PTRACE_INTERRUPT, thread, nullptr, nullptr))
            fail("cannot follow a thread");
    }
}

} // namespace

void setWriteEnd(std::function<void()> end) {
    writeEnd() = std::move(end);
}

namespace {

/// The child's side: its work, traced, once `prepare` is done unwatched.
[[noreturn]] void runTraced(const std::function<void()>& work, const std::function<void()>& prepare) {
    try {
        // Its threads share the group, by which the tracer waits for any of them.
        setpgid(0, 0);
        if (prepare)
            prepare();
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        work();
        if (writeEnd())
            writeEnd()();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        _exit(EXIT_FAILURE);
    }
    // The leak checker would want to trace the process too.
    _exit(EXIT_SUCCESS);
}

/// Why a thread of the child stopped, and whether it is to go on with a signal.
struct Stop {
    pid_t thread = -1;
    int passOn = 0;
    /// It is about to make a call that changes files.
    bool changing = false;
    /// The call, where it is.
    __ptrace_syscall_info info{};
};

/// The text at `address` in the thread's memory, as a call that names a file takes it. It is read a page at most at a
/// time, as a read that runs into a page that isn't there reads nothing.
std::string textAt(pid_t thread, unsigned long long address) {
    const auto page = static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    std::string text;
    while (text.size() < PATH_MAX) {
        std::string part(page - address % page, '\0');
        const iovec local{.iov_base = part.data(), .iov_len = part.size()};
        const iovec remote{.iov_base = std::bit_cast<void*>(static_cast<std::uintptr_t>(address)),
                           .iov_len = part.size()};
        if (process_vm_readv(thread, &local, 1, &remote, 1, 0) != static_cast<ssize_t>(part.size()))
            break;
        const std::size_t end = part.find('\0');
        text += part.substr(0, end);
        if (end != std::string::npos)
            break;
        address += part.size();
    }
    return text;
}

/// The file that a call is about, as the thread names it: by its path, or by a descriptor.
std::string fileOf(pid_t thread, const __ptrace_syscall_info& call) {
    static const std::set<unsigned long long> pathFirst{
#ifdef SYS_open
        SYS_open,    SYS_creat, SYS_unlink, SYS_rename, SYS_mkdir, SYS_rmdir,
#endif
        SYS_truncate};
    static const std::set<unsigned long long> pathSecond{SYS_openat, SYS_unlinkat, SYS_renameat, SYS_renameat2,
                                                         SYS_mkdirat};
    if (pathFirst.contains(call.entry.nr))
        return textAt(thread, call.entry.args[0]);
    if (pathSecond.contains(call.entry.nr))
        return textAt(thread, call.entry.args[1]);
    std::error_code error;
    const std::filesystem::path descriptor =
        std::filesystem::path("/proc") / std::to_string(thread) / "fd" / std::to_string(call.entry.args[0]);
    return std::filesystem::read_symlink(descriptor, error).string();
}

/// Waits for the next stop of any of the child's threads. Returns nothing once the child has come to its end.
std::optional<Stop> nextStop(pid_t child) {
    int status = 0;
    const pid_t thread = waitpid(-child, &status, __WALL);
    if (thread < 0)
        fail("cannot follow a process");
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
        if (thread != child)
            // One of its other threads ended, which has nothing to go on with.
            return Stop{};
        if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS)
            return std::nullopt;
        throw std::runtime_error("a child failed at its work");
    }
    const int signal = WSTOPSIG(status);
    // A new thread, the stop that the tracer asked of a thread, or a thread that starts stopped: none goes on to the
    // process.
    if (status >> 16 != 0 || signal == SIGSTOP)
        return Stop{.thread = thread};
    if (signal != (SIGTRAP | 0x80))
        return Stop{.thread = thread, .passOn = signal};
    __ptrace_syscall_info info{};
    const bool changing = ptrace(PTRACE_GET_SYSCALL_INFO, thread, sizeof info, &info) > 0 &&
                          info.op == PTRACE_SYSCALL_INFO_ENTRY && changesFiles(info);
    return Stop{.thread = thread, .changing = changing, .info = info};
}

} // namespace

bool killBeforeCall(int call, const std::function<void()>& work, const std::function<void()>& prepare) {
    return killBeforeCallOn(call, work, prepare).has_value();
}

std::optional<std::string> killBeforeCallOn(int call, const std::function<void()>& work,
                                            const std::function<void()>& prepare) {
    if (writeEnd())
        writeEnd()();
    const pid_t child = fork();
    if (child < 0)
        fail("cannot start a process");
    if (child == 0)
        runTraced(work, prepare);
    setpgid(child, child);

    int status = 0;
    if (waitpid(child, &status, 0) != child)
        fail("cannot follow a process");
    if (!WIFSTOPPED(status))
        throw std::runtime_error("a child failed before its work");
    if (ptrace(PTRACE_SETOPTIONS, child, nullptr, tracing) != 0)
        fail("cannot follow a process");
    followOtherThreads(child);
    Stop stop{.thread = child};
    for (int calls = 0;;) {
        if (stop.thread > 0 && ptrace(PTRACE_SYSCALL, stop.thread, nullptr, stop.passOn) != 0 && errno != ESRCH)
            fail("cannot follow a process");
        const std::optional<Stop> next = nextStop(child);
        if (!next)
            return std::nullopt;
        stop = *next;
        if (stop.changing && ++calls == call) {
            std::string file = fileOf(stop.thread, stop.info);
            // A process killed as it enters a call never makes it.
            kill(child, SIGKILL);
            while (waitpid(-child, &status, __WALL) > 0) {
            }
            return file;
        }
    }
}

} // namespace quobble
