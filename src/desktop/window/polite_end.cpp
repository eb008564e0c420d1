#include "desktop/window/polite_end.h"

#include "engine/disk_work.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

namespace quobble {
namespace {

constexpr std::array politeSignals{SIGINT, SIGTERM, SIGHUP};

// A handler may touch nothing that could be half changed when it comes.
/// The signal that asked, or 0.
std::atomic<int> asked = 0;
static_assert(std::atomic<int>::is_always_lock_free);
/// The seconds of the grace that are left.
std::atomic<int> graceLeft = 0;
std::atomic<bool> quitWritten = false;
std::atomic<bool> quitKeptAll = false;
static_assert(std::atomic<bool>::is_always_lock_free);
/// Whether a SIGINT was heard, and whether the game is being ended.
std::atomic<bool> interrupted = false;
std::atomic<bool> ending = false;
/// Made before the handlers are in place, and not changed while they are.
std::string unwrittenLine;
/// Where stderr led at the start, as the sound card's libraries have it lead nowhere while they try each device, which
/// may be when the game is held up.
int stderrAtStart = -1;

/// Where each of the signals, and the alarm, went before.
std::array<struct sigaction, politeSignals.size() + 1> before{};

void say(const std::string& line) {
    for (std::size_t said = 0; said < line.size();) {
        const ssize_t written = write(stderrAtStart, line.data() + said, line.size() - said);
        if (written < 0 && errno != EINTR)
            return;
        if (written > 0)
            said += static_cast<std::size_t>(written);
    }
}

/// As the signal would have, had the game not heard it, once the player knows what isn't kept. It goes to the process,
/// not to the thread that ends it, as that thread may block the signal while another doesn't.
void endBy(int signal) {
    // Once, as the alarm and a SIGINT may come to two threads at the same time.
    if (ending.exchange(true))
        return;
    if (!quitWritten) {
        const int error = errno;
        say(unwrittenLine);
        errno = error;
    } else if (quitKeptAll)
        _exit(EXIT_SUCCESS);
    std::signal(signal, SIG_DFL);
    kill(getpid(), signal);
}

void hear(int signal) {
    int none = 0;
    if (asked.compare_exchange_strong(none, signal)) {
        graceLeft = static_cast<int>(PoliteEnd::grace.count());
        alarm(1);
    }
    // A player who presses Ctrl-C again means it, even while a write is under way. A logout may send SIGTERM and
    // SIGHUP together, which still wait for it.
    if (signal == SIGINT && interrupted.exchange(true))
        endBy(SIGINT);
}

/// A second later, unless a write is under way; and once the grace is over.
void endAtOnce(int /*alarm*/) {
    const int signal = asked.load();
    if (signal == 0)
        return;
    if (DiskWork::isUnderWay() || --graceLeft > 0) {
        alarm(1);
        return;
    }
    endBy(signal);
}

void handle(int signal, void (*handler)(int), struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &previous);
}

} // namespace

PoliteEnd::PoliteEnd(const std::filesystem::path& saves) {
    asked = 0;
    quitWritten = false;
    interrupted = false;
    ending = false;
    quitKeptAll = false;
    unwrittenLine = "quobble: the game was held up as it ended, and stops before its last writes of the saves in " +
                    saves.string() +
                    ": a save that it couldn't write there, or that another program deleted, is not kept\n";
    stderrAtStart = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    handle(SIGALRM, endAtOnce, before.back());
    for (std::size_t at = 0; at < politeSignals.size(); ++at) {
        sigaction(politeSignals.at(at), nullptr, &before.at(at));
        if (before.at(at).sa_handler != SIG_IGN)
            handle(politeSignals.at(at), hear, before.at(at));
    }
}

PoliteEnd::~PoliteEnd() {
    for (std::size_t at = 0; at < politeSignals.size(); ++at)
        sigaction(politeSignals.at(at), &before.at(at), nullptr);
    alarm(0);
    sigaction(SIGALRM, &before.back(), nullptr);
    if (stderrAtStart >= 0)
        close(stderrAtStart);
    stderrAtStart = -1;
}

bool PoliteEnd::isAsked() {
    return asked != 0;
}

void PoliteEnd::quitHasWritten(bool keptAll) {
    quitKeptAll = keptAll;
    quitWritten = true;
}

} // namespace quobble
