#include "desktop/window/polite_end.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>

namespace quobble {
namespace {

constexpr std::array politeSignals{SIGINT, SIGTERM, SIGHUP};

/// The signal that asked, or 0. A handler may touch nothing that could be half changed when it comes.
std::atomic<int> asked = 0;
static_assert(std::atomic<int>::is_always_lock_free);

/// Where each of the signals, and the alarm, went before.
std::array<struct sigaction, politeSignals.size() + 1> before{};

void hear(int signal) {
    int none = 0;
    if (asked.compare_exchange_strong(none, signal))
        alarm(static_cast<unsigned>(PoliteEnd::grace.count()));
}

/// As the signal would have, had the game not heard it.
void endAtOnce(int /*alarm*/) {
    const int signal = asked.load();
    if (signal == 0)
        return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void handle(int signal, void (*handler)(int), struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &previous);
}

} // namespace

PoliteEnd::PoliteEnd() {
    asked = 0;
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
}

bool PoliteEnd::isAsked() {
    return asked != 0;
}

} // namespace quobble
