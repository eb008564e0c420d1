#include "desktop/services/desktop_links.h"

#include "desktop/services/http.h"
#include "desktop/services/unset_address.h"

#include <chrono>

namespace quobble {
namespace {

/// A handler that hasn't failed after this long is taken to be showing the page.
constexpr auto patience = 300ms;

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

bool DesktopLinks::handOver(const std::string& address) {
    std::erase_if(running_, [](ChildProcess& handler) { return handler.outcome().has_value(); });

    std::optional<ChildProcess> handler = ChildProcess::start({.command = {handler_, address}});
    if (!handler)
        return false;
    if (const std::optional<bool> succeeded = handler->outcome(std::chrono::steady_clock::now() + patience))
        return *succeeded;
    running_.push_back(std::move(*handler));
    return true;
}

} // namespace quobble
