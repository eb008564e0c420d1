#include "desktop/services/desktop_links.h"

#include "desktop/process_start.h"
#include "desktop/services/http.h"
#include "desktop/services/unset_address.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>

namespace quobble {
namespace {

/// A handler that hasn't failed after this long is taken to be showing the page.
constexpr auto patience = 300ms;
constexpr auto glance = 5ms;

/// Whether the process succeeded. Nothing while it runs.
std::optional<bool> outcomeOf(pid_t process) {
    int status = 0;
    if (waitpid(process, &status, WNOHANG) == 0)
        return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Without a scheme, the handler could take it for an option or for a file to run.
bool isAddress(const std::string& text) {
    return std::isalpha(static_cast<unsigned char>(text.front())) && text.find(':') < text.find('/');
}

} // namespace

bool DesktopLinks::open(const std::string& address) {
    if (address.empty()) {
        dialogs_.showAlert(unsetAddressAlert());
        return false;
    }
    const bool opened = isAddress(address) && handOver(address);
    if (!opened)
        dialogs_.showAlert(
            {.title = "Not Available", .message = "No program could open this link.", .buttons = {"OK"}});
    return opened;
}

bool DesktopLinks::composeMail(const Mail& mail) {
    return open("mailto:?" + encodeForm({{"subject", mail.subject}, {"body", mail.body}}));
}

bool DesktopLinks::handOver(std::string address) {
    std::erase_if(running_, [](pid_t process) { return outcomeOf(process).has_value(); });

    const std::array<char*, 3> arguments{handler_.data(), address.data(), nullptr};
    std::vector<std::string> environment = playerEnvironment();
    std::vector<char*> variables;
    variables.reserve(environment.size() + 1);
    for (std::string& variable : environment)
        variables.push_back(variable.data());
    variables.push_back(nullptr);
    pid_t process = 0;
    if (posix_spawnp(&process, handler_.c_str(), nullptr, nullptr, arguments.data(), variables.data()) != 0)
        return false;
    for (auto waited = 0ms; waited < patience; waited += glance) {
        if (const std::optional<bool> succeeded = outcomeOf(process))
            return *succeeded;
        std::this_thread::sleep_for(glance);
    }
    running_.push_back(process);
    return true;
}

} // namespace quobble
