#include "support/kill_points.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <set>
#include <stdexcept>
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

} // namespace

bool killBeforeCall(int call, const std::function<void()>& work, const std::function<void()>& prepare) {
    const pid_t child = fork();
    if (child < 0)
        fail("cannot start a process");
    if (child == 0) {
        try {
            if (prepare)
                prepare();
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            raise(SIGSTOP);
            work();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            _exit(EXIT_FAILURE);
        }
        // The leak checker would want to trace the process too.
        _exit(EXIT_SUCCESS);
    }

    int status = 0;
    if (waitpid(child, &status, 0) != child)
        fail("cannot follow a process");
    if (!WIFSTOPPED(status))
        throw std::runtime_error("a child failed before its work");
    if (ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0)
        fail("cannot follow a process");
    int passOn = 0;
    int calls = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, passOn) != 0 || waitpid(child, &status, 0) != child)
            fail("cannot follow a process");
        if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS)
            return false;
        if (WIFEXITED(status) || WIFSIGNALED(status))
            throw std::runtime_error("a child failed at its work");
        passOn = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
        __ptrace_syscall_info info{};
        if (passOn == 0 && ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) > 0 &&
            info.op == PTRACE_SYSCALL_INFO_ENTRY && changesFiles(info) && ++calls == call) {
            // A process killed as it enters a call never makes it.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return true;
        }
    }
}

} // namespace quobble
