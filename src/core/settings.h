#pragma once

#include <string>

namespace quobble {

/// The keys and addresses of outside services. Each is empty unless it is set.
struct Settings {
    /// Never logged or shown.
    std::string analyticsKey;
    /// The maker's page in the app store.
    std::string developerPage;
    /// Where the game is rated.
    std::string reviewPage;

    /// Reads the `QUOBBLE_*` variables.
    static Settings fromEnvironment();
};

} // namespace quobble
