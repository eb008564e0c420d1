#pragma once

#include <array>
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

    // ---- Sharing

    /// What the social network knows the game by.
    std::string socialAppId;
    /// The maker's page on that network.
    std::string makerPage;
    /// The game's own page, a short link to it, and the picture that goes with a post.
    std::string appPage;
    std::string shortLink;
    std::string postPicture;
    /// The microblog's page for writing a status.
    std::string statusPage;
    /// The game's credentials with the microblog. A status goes through the browser, so they are sent nowhere.
    std::string consumerKey;
    std::string consumerSecret;

    // ---- Promotion

    static constexpr int promotedAppCount = 4;
    /// The store pages of the maker's other apps, in the order of their tiles and banners.
    std::array<std::string, promotedAppCount> promotedApps;
    /// Those of the two apps that have a banner to themselves.
    std::string smallBannerApp;
    std::string partingBannerApp;
    /// The web page that lists them all.
    std::string appListPage;

    /// Reads the `QUOBBLE_*` variables.
    static Settings fromEnvironment();
};

} // namespace quobble
