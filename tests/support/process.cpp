/*
 * Runs a program as a child whose standard streams are files in a temporary folder, and waits for
 * ends by polling. The constructor forks; from then on `isRunning` is what collects the child's
 * end into `status_`, on which `signal`, `exitCode` and the destructor rely.
 */
#include "support/process.h"

#include "support/files.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <fstream>
#include <thread>

namespace quobble {

using namespace std::chrono_literals;

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        // Looked at only after a failed check, so a condition that holds at once costs no sleep.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

bool endsInTime(pid_t process) {
    // A zombie has ended, though its parent has yet to hear of it.
    const auto running = [&] {
        // The line begins like "412 (name) S". Once the process is gone the file can't be read,
        // which counts as ended.
        std::ifstream status("/proc/" + std::to_string(process) + "/stat");
        std::string id;
        std::string name;
        char state = 'X';
        status >> id >> name >> state;
        return status && state != 'Z' && state != 'X';
    };
    if (eventually([&] { return !running(); }))
        return true;
    kill(process, SIGKILL);
    return false;
}

std::string builtProgram(const std::string& name) {
    return QUOBBLE_PROGRAMS_DIR "/" + name;
}

Process::Process(std::vector<std::string> command, const std::string& input) {
    command.insert(command.begin(), "env");
    // One more than the words, so that a null ends the list for `execvp`. The pointers are taken
    // after "env" is inserted, as that moves the strings.
    std::vector<char*> arguments(command.size() + 1);
    std::transform(command.begin(), command.end(), arguments.begin(), [](std::string& word) { return word.data(); });

    // The order gives the descriptors: 0 reads "in", 1 writes "out" and 2 writes "err". The files
    // are made before the fork, as the child's `open` creates none.
    const std::array streams{files_.path() / "in", files_.path() / "out", files_.path() / "err"};
    for (const auto& stream : streams)
        writeFile(stream, stream == streams.front() ? input : "");

    id_ = fork();
    if (id_ < 0)
        throw std::system_error(errno, std::generic_category(), "cannot start a process");
    if (id_ == 0) {
        // A test that crashes must not leave it running.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (int stream = 0; stream < std::ssize(streams); ++stream)
            dup2(open(streams.at(stream).c_str(), O_RDWR | O_CLOEXEC), stream);
        execvp(arguments.front(), arguments.data());
        _exit(EXIT_FAILURE);
    }
}

Process::~Process() {
    if (isRunning()) {
        signal(SIGKILL);
        exitCode();
    }
}

void Process::signal(int number) const {
    // Once the end is collected, the system may give the id to another process.
    if (!status_)
        kill(id_, number);
}

bool Process::isRunning() {
    // `waitpid` gives 0 while the child runs and its id just once after the end, so the status is
    // kept.
    if (int status = 0; !status_ && waitpid(id_, &status, WNOHANG) == id_)
        status_ = status;
    return !status_;
}

std::optional<int> Process::exitCode() {
    // The status is read only where the wait succeeded, and so has set it.
    if (!eventually([this] { return !isRunning(); }) || !WIFEXITED(*status_))
        return std::nullopt;
    return WEXITSTATUS(*status_);
}

std::string Process::output() const {
    return readFile(files_.path() / "out");
}

std::string Process::errors() const {
    return readFile(files_.path() / "err");
}

} // namespace quobble
