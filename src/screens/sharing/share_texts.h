#pragma once

#include "core/settings.h"
#include "engine/platform.h"

namespace quobble {

/// What the player passes on about the game, in each of the ways to do so.
struct GameInfo {
    SocialPost post;
    /// The microblog's page with the status filled in. Empty while that page's address is not set.
    std::string statusLink;
    /// Its body is HTML.
    Mail mail;
};

GameInfo getGameInfo(const Settings& settings);

} // namespace quobble
