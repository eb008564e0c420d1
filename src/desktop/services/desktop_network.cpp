/*
 * Tells whether the machine is online by one request to the probe address or, without one, by a
 * look through the system's network interfaces, and answers before `check` returns.
 */
#include "desktop/services/desktop_network.h"

#include "desktop/c_handle.h"
#include "desktop/services/http.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace quobble {
namespace {

// The mask includes the loopback flag but the expected value doesn't, so `lo` fails even while up
// and running.
bool isConnected(const ifaddrs& interface) {
    const sockaddr* address = interface.ifa_addr;
    return (interface.ifa_flags & (IFF_UP | IFF_RUNNING | IFF_LOOPBACK)) == (IFF_UP | IFF_RUNNING) && address &&
           (address->sa_family == AF_INET || address->sa_family == AF_INET6);
}

bool anyInterfaceConnected() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return false;
    const CHandle<ifaddrs, freeifaddrs> list(first);
    for (const ifaddrs* interface = first; interface; interface = interface->ifa_next) {
        if (isConnected(*interface))
            return true;
    }
    return false;
}

} // namespace

void DesktopNetwork::check(const std::function<void(bool online)>& answer) {
    // Any status counts as online, even 404 or 500.
    answer(probeAddress_.empty() ? anyInterfaceConnected()
                                 : send({.address = probeAddress_, .timeout = 2s}).has_value());
}

} // namespace quobble
